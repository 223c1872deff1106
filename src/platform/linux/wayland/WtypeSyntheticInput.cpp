#include "platform/linux/wayland/WtypeSyntheticInput.h"

#include "platform/linux/wayland/WtypeArguments.h"
#include "platform/linux/wayland/WtypeTypingSession.h"

namespace talqo {
namespace {

using namespace std::chrono_literals;

// sway answers from its own loop; a busy machine can delay it a while.
constexpr auto kFocusLimit = 2000ms;

} // namespace

WtypeSyntheticInput::WtypeSyntheticInput(std::string swaySocket)
    : m_swaySocket(std::move(swaySocket))
{
}

void WtypeSyntheticInput::paste(PasteKeys keys, PasteDone done)
{
    m_paste = std::make_unique<ToolRun>("wtype", WtypeArguments::paste(keys), std::string(),
        WtypeArguments::limitFor(0), [done = std::move(done)](const ToolOutcome& outcome) {
            done(PasteChord { outcome.ok, outcome.ok, outcome.failure });
        });
}

std::unique_ptr<TypingSession> WtypeSyntheticInput::beginTyping()
{
    return std::make_unique<WtypeTypingSession>();
}

void WtypeSyntheticInput::focusedWindowClass(WindowFound found)
{
    m_focusQuestion = std::make_unique<SwayFocusedWindow>(
        m_swaySocket, kFocusLimit, [this, found = std::move(found)](std::optional<WindowClass> window) {
            // Called from the question's own signal: it goes once that has returned.
            m_focusQuestion.release()->deleteLater();
            found(std::move(window));
        });
}

} // namespace talqo
