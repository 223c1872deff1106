#include "platform/linux/wayland/WtypeSyntheticInput.h"

#include "core/TovraLog.h"
#include "platform/linux/wayland/WtypeArguments.h"
#include "platform/linux/wayland/WtypeTypingSession.h"

namespace talqo {

WtypeSyntheticInput::WtypeSyntheticInput(FocusedWindow focusedWindow)
    : m_focusedWindow(std::move(focusedWindow))
{
}

void WtypeSyntheticInput::paste(PasteKeys keys, PasteDone done)
{
    m_paste = std::make_unique<ToolRun>("wtype", WtypeArguments::paste(keys), std::string(),
        WtypeArguments::limitFor(0), [done = std::move(done)](const ToolOutcome& outcome) {
            if (!outcome.ok)
                TovraLog::write("insert: " + outcome.failure);
            done(PasteChord { outcome.ok, outcome.ok });
        });
}

std::unique_ptr<TypingSession> WtypeSyntheticInput::beginTyping()
{
    return std::make_unique<WtypeTypingSession>();
}

std::optional<WindowClass> WtypeSyntheticInput::focusedWindowClass()
{
    return m_focusedWindow ? m_focusedWindow() : std::nullopt;
}

} // namespace talqo
