#include "platform/linux/portal/PortalSyntheticInput.h"

#include "platform/linux/portal/KeyboardLayout.h"
#include "platform/linux/portal/PortalTypingSession.h"

namespace talqo {
namespace {

// evdev key codes: the chord goes by key position, so it pastes under any
// layout, as a physical Control+V does.
constexpr int kLeftControl = 29;
constexpr int kLeftShift = 42;
constexpr int kV = 47;
constexpr int kInsert = 110;
// The compositor answers a new client at once; a busy machine may delay it.
constexpr std::chrono::milliseconds kLayoutLimit { 1000 };

std::vector<PortalKey> chordFor(PasteKeys keys)
{
    std::vector<int> held;
    if (keys != PasteKeys::shiftInsert)
        held.push_back(kLeftControl);
    if (keys != PasteKeys::controlV)
        held.push_back(kLeftShift);
    const int pasting = keys == PasteKeys::shiftInsert ? kInsert : kV;
    std::vector<PortalKey> events;
    for (const int key : held)
        events.push_back({ PortalKey::Kind::keycode, key, true });
    events.push_back({ PortalKey::Kind::keycode, pasting, true });
    events.push_back({ PortalKey::Kind::keycode, pasting, false });
    for (auto key = held.rbegin(); key != held.rend(); ++key)
        events.push_back({ PortalKey::Kind::keycode, *key, false });
    return events;
}

} // namespace

PortalSyntheticInput::PortalSyntheticInput(RemoteDesktopSession& session)
    : m_session(session)
{
}

void PortalSyntheticInput::paste(PasteKeys keys, PasteDone done)
{
    m_session.whenStarted([this, keys, done = std::move(done)](const std::string& failure) {
        if (!failure.empty())
            return done(PasteChord { false, false, "portal: " + failure });
        const std::vector<PortalKey> events = chordFor(keys);
        // The key-down of V (or Insert) is the event that pastes.
        const std::size_t pastingEvents = events.size() / 2 + 1;
        m_session.send(
            events, [done, pastingEvents, all = events.size()](std::size_t taken, const std::string& refused) {
                done(PasteChord {
                    taken >= pastingEvents, taken == all, refused.empty() ? refused : "portal: " + refused });
            });
    });
}

std::string PortalSyntheticInput::typingGap(std::string_view text)
{
    // The compositor drops keysyms missing from its layout without a word.
    const std::optional<KeyboardLayout> layout = KeyboardLayout::read(kLayoutLimit);
    if (!layout)
        return "the keyboard layout cannot be read";
    const std::string missing = layout->firstMissing(text);
    return missing.empty() ? missing : "the keyboard layout has no key for \u201c" + missing + "\u201d";
}

std::unique_ptr<TypingSession> PortalSyntheticInput::beginTyping()
{
    return std::make_unique<PortalTypingSession>(m_session);
}

} // namespace talqo
