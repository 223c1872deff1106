/*
 * Queues characters as pairs of key-down and key-up events, then hands them to the remote-desktop
 * session in batches. The caller repeats sendSome(), which never blocks: it starts the session if
 * need be, sends one batch at a time and says how long to wait before the next call. The answers
 * arrive through the shared progress record, which each step reads first.
 */
#include "platform/linux/portal/PortalTypingSession.h"

#include "platform/linux/portal/KeyboardLayout.h"

namespace talqo {
namespace {

using namespace std::chrono_literals;

// Sent as one batch; the portal's answers come before the next.
constexpr std::size_t kBatch = 16;
constexpr auto kAnswerPoll = 5ms;

} // namespace

PortalTypingSession::PortalTypingSession(RemoteDesktopSession& session)
    : m_session(session)
{
}

bool PortalTypingSession::typeCharacter(std::string_view cluster, std::chrono::microseconds pause)
{
    const auto keysyms = KeyboardLayout::keysymsOf(cluster);
    if (!keysyms || keysyms->empty())
        return false;
    // All keysyms are checked before any is queued, so a cluster that is turned down leaves no
    // half of itself in m_events.
    for (const unsigned keysym : *keysyms) {
        if (keysym == 0)
            return false;
    }
    for (const unsigned keysym : *keysyms) {
        m_events.push_back({ PortalKey::Kind::keysym, static_cast<int>(keysym), true });
        m_events.push_back({ PortalKey::Kind::keysym, static_cast<int>(keysym), false });
    }
    m_pause = pause;
    return true;
}

TypingStep PortalTypingSession::sendSome()
{
    if (!m_progress->failure.empty())
        return TypingStep { TypingStep::Outcome::refused, 0ms, "portal: " + m_progress->failure };
    // Checked before the end of the queue, so finished is reported only once the last batch has
    // been answered.
    if (m_progress->waiting)
        return TypingStep { TypingStep::Outcome::more, kAnswerPoll };
    if (!m_session.isStarted()) {
        // A session lost after typing began is not opened again, which could bring up a dialog in
        // the middle of the text.
        if (m_progress->asked)
            return TypingStep { TypingStep::Outcome::refused, 0ms, "portal: the remote-desktop session has ended" };
        m_progress->asked = m_progress->waiting = true;
        m_session.whenStarted([progress = m_progress](const std::string& failure) {
            progress->waiting = false;
            progress->failure = failure;
        });
        return TypingStep { TypingStep::Outcome::more, kAnswerPoll };
    }
    m_progress->asked = true;
    if (m_sent == m_events.size())
        return TypingStep { TypingStep::Outcome::finished };
    // Events are queued in pairs and kBatch is even, so a batch never parts a press from its
    // release.
    const std::size_t count = std::min(kBatch, m_events.size() - m_sent);
    const std::vector<PortalKey> batch(m_events.begin() + static_cast<std::ptrdiff_t>(m_sent),
        m_events.begin() + static_cast<std::ptrdiff_t>(m_sent + count));
    m_sent += count;
    m_progress->waiting = true;
    m_session.send(batch, [progress = m_progress](std::size_t, const std::string& failure) {
        progress->waiting = false;
        progress->failure = failure;
    });
    // The pause counts per keysym, two events each: 16 events at 2000 µs give 16 ms. Shorter
    // results are raised to kAnswerPoll.
    const auto pause = std::chrono::duration_cast<std::chrono::milliseconds>(m_pause * (count / 2));
    return TypingStep { TypingStep::Outcome::more, std::max<std::chrono::milliseconds>(pause, kAnswerPoll) };
}

} // namespace talqo
