#include "platform/linux/wayland/WtypeTypingSession.h"

#include "platform/linux/wayland/WtypeArguments.h"

namespace talqo {
namespace {

using namespace std::chrono_literals;

constexpr auto kPoll = 10ms;

} // namespace

// The compositor queues the virtual keyboard's events for the window, so
// nothing is dropped between characters and the pause is not needed.
bool WtypeTypingSession::typeCharacter(std::string_view cluster, std::chrono::microseconds)
{
    m_text += cluster;
    ++m_characters;
    return true;
}

TypingStep WtypeTypingSession::sendSome()
{
    if (!m_run) {
        // The text goes on standard input: never read as options, any length.
        m_run = std::make_unique<ToolRun>("wtype", WtypeArguments::typing(), m_text,
            WtypeArguments::limitFor(m_characters), [this](const ToolOutcome& outcome) { m_outcome = outcome; });
        return TypingStep { TypingStep::Outcome::more, kPoll };
    }
    if (!m_outcome)
        return TypingStep { TypingStep::Outcome::more, kPoll };
    if (!m_outcome->ok)
        return TypingStep { TypingStep::Outcome::refused, 0ms, m_outcome->failure };
    return TypingStep { TypingStep::Outcome::finished, 0ms };
}

} // namespace talqo
