#include "platform/linux/wayland/WlClipboard.h"

#include "platform/Installed.h"
#include "platform/SystemLog.h"

namespace talqo {
namespace {

using namespace std::chrono_literals;

// On a busy machine a program can take a second or more to start and reach
// the compositor; nothing waits for it but the caller's next step.
constexpr auto kLimit = 5000ms;

void logFailure(const ToolOutcome& outcome)
{
    if (!outcome.ok)
        installed<SystemLog>().write("clipboard: " + outcome.failure);
}

} // namespace

void WlClipboard::readText(TextRead read)
{
    // "text" takes whichever text type the owner offers; an empty or
    // non-text clipboard is a plain exit status 1.
    add(Call { false, "wl-paste", { "--no-newline", "--type", "text" }, {},
        [read = std::move(read)](
            const ToolOutcome& outcome) { read(outcome.ok ? std::optional(outcome.output) : std::nullopt); } });
}

void WlClipboard::clear()
{
    add(Call { true, "wl-copy", { "--clear" }, {}, logFailure });
}

void WlClipboard::setText(std::string_view text)
{
    // A new owner replaces every kind of content at once: a clear still
    // waiting just before would only leave the clipboard empty a while.
    std::deque<Call>& calls = m_answering ? m_callsFromAnswer : m_calls;
    if (!calls.empty() && calls.back().clears)
        calls.pop_back();
    // wl-copy ends once the compositor has made it the clipboard's owner;
    // a helper it leaves behind serves the text.
    add(Call { false, "wl-copy", { "--type", "text/plain;charset=utf-8" }, std::string(text), logFailure });
}

void WlClipboard::add(Call call)
{
    (m_answering ? m_callsFromAnswer : m_calls).push_back(std::move(call));
    if (!m_running && !m_answering)
        runNext();
}

void WlClipboard::runNext()
{
    if (m_calls.empty())
        return;
    Call call = std::move(m_calls.front());
    m_calls.pop_front();
    m_runningDone = std::move(call.done);
    m_running = std::make_unique<ToolRun>(
        call.program, call.arguments, call.input, kLimit, [this](const ToolOutcome& outcome) { ended(outcome); });
}

void WlClipboard::ended(const ToolOutcome& outcome)
{
    // Called from the run's own signal: it goes once that has returned.
    m_running.release()->deleteLater();
    m_answering = true;
    if (ToolRun::Done done = std::exchange(m_runningDone, nullptr))
        done(outcome);
    m_answering = false;
    m_calls.insert(m_calls.begin(), std::make_move_iterator(m_callsFromAnswer.begin()),
        std::make_move_iterator(m_callsFromAnswer.end()));
    m_callsFromAnswer.clear();
    runNext();
}

} // namespace talqo
