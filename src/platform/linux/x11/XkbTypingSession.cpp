#include "platform/linux/x11/XkbTypingSession.h"

#include "platform/Installed.h"
#include "platform/SystemLog.h"
#include "platform/linux/x11/X11WindowPing.h"
#include "text/Unicode.h"

#include <X11/keysym.h>
#include <algorithm>
#include <thread>

namespace talqo {
namespace {

using namespace std::chrono_literals;

// Lets clients fetch the changed keymap before the keys arrive, and handle
// the keys before the keymap changes back. A client fetches the keymap the
// server has when it gets round to the change notice, so one that lags
// behind would read the next batch's keys; the waits run on the caller's
// loop and cost the interface nothing, so they are generous.
constexpr auto kKeymapSettle = 50ms;
// A window that answers pings is waited for instead, as long as it takes a
// busy machine; one that hangs gets the fixed wait's chance after the limit,
// and only that for the rest of the text.
constexpr auto kPingPoll = 5ms;
constexpr auto kPingLimit = 10s;
// Characters and their pauses sent in one step: half a frame, so the
// caller's windows keep drawing while a long text is typed.
constexpr auto kStepBudget = 8ms;

KeySym keysymFor(char32_t codePoint)
{
    if (codePoint == U'\n')
        return XK_Return;
    if (codePoint == U'\t')
        return XK_Tab;
    // Latin-1 keysyms equal their code points; every other character has
    // the Unicode keysym 0x1000000 + code point.
    if ((codePoint >= 0x20 && codePoint <= 0x7e) || (codePoint >= 0xa0 && codePoint <= 0xff))
        return codePoint;
    return 0x1000000 + codePoint;
}

} // namespace

std::unique_ptr<XkbTypingSession> XkbTypingSession::start(Display* display, XkbTypingCalls calls)
{
    std::unique_ptr<XkbDescRec, KeyboardFree> xkb;
    {
        X11ErrorTrap trap(display);
        xkb.reset(XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd));
        if (trap.sync() != 0 || !xkb || !xkb->map)
            return nullptr;
    }
    std::vector<KeyCode> spares;
    for (int keycode = xkb->min_key_code; keycode <= xkb->max_key_code; ++keycode) {
        if (XkbKeyNumGroups(xkb.get(), keycode) == 0 && xkb->map->modmap[keycode] == 0)
            spares.push_back(static_cast<KeyCode>(keycode));
    }
    std::unique_ptr<XkbTypingSession> session(new XkbTypingSession(display, calls, std::move(xkb), std::move(spares)));
    XkbStateRec state {};
    if (XkbGetState(display, XkbUseCoreKbd, &state) == Success) {
        session->m_group = state.group;
        if (state.locked_mods & LockMask) {
            // Typed with Caps Lock on, the letters would change case.
            if (!calls.lockModifiers(display, XkbUseCoreKbd, LockMask, 0) || session->m_errors->sync() != 0)
                return nullptr;
            session->m_relockCaps = true;
        }
    }
    return session;
}

XkbTypingSession::XkbTypingSession(
    Display* display, XkbTypingCalls calls, std::unique_ptr<XkbDescRec, KeyboardFree> xkb, std::vector<KeyCode> spares)
    : m_errors(std::in_place, display)
    , m_display(display)
    , m_calls(calls)
    , m_xkb(std::move(xkb))
    , m_spares(std::move(spares))
    , m_shift(XKeysymToKeycode(display, XK_Shift_L))
{
}

XkbTypingSession::~XkbTypingSession()
{
    end();
}

void XkbTypingSession::end()
{
    if (!m_errors)
        return;
    {
        // A trap of its own: an error that ended the typing must not read as the restore's.
        X11ErrorTrap restore(m_display);
        if (m_spareKeysMapped && !(changeSpareKeys(m_batches.front().spareKeys, false) && restore.sync() == 0))
            installed<SystemLog>().write("x11: the keyboard map was not restored after typing; spare keys stay mapped");
        if (m_relockCaps
            && !(m_calls.lockModifiers(m_display, XkbUseCoreKbd, LockMask, LockMask) && restore.sync() == 0))
            installed<SystemLog>().write("x11: Caps Lock was not locked again after typing");
    }
    m_spareKeysMapped = false;
    m_relockCaps = false;
    m_batches.clear();
    m_errors.reset();
}

std::optional<XkbTypingSession::Stroke> XkbTypingSession::existingKey(KeySym keysym)
{
    const auto known = m_existing.find(keysym);
    if (known != m_existing.end())
        return known->second;
    std::optional<Stroke> found;
    for (int keycode = m_xkb->min_key_code; keycode <= m_xkb->max_key_code && !found; ++keycode) {
        if (std::find(m_spares.begin(), m_spares.end(), keycode) != m_spares.end())
            continue;
        for (const unsigned mods : { 0u, static_cast<unsigned>(ShiftMask) }) {
            if (mods == ShiftMask && m_shift == 0)
                continue;
            unsigned consumed = 0;
            KeySym produced = NoSymbol;
            const unsigned state = XkbBuildCoreState(mods, m_group);
            if (XkbTranslateKeyCode(m_xkb.get(), static_cast<KeyCode>(keycode), state, &consumed, &produced)
                && produced == keysym) {
                found = Stroke { static_cast<KeyCode>(keycode), mods == ShiftMask };
                break;
            }
        }
    }
    m_existing.emplace(keysym, found);
    return found;
}

bool XkbTypingSession::typeCharacter(std::string_view cluster, std::chrono::microseconds pause)
{
    if (!m_errors)
        return false;
    std::vector<KeySym> keysyms;
    for (const char32_t codePoint : Unicode::codePoints(cluster))
        keysyms.push_back(keysymFor(codePoint));

    // The keysyms no key produces, then those of them the batch lacks.
    std::vector<KeySym> missing;
    for (const KeySym keysym : keysyms) {
        if (!existingKey(keysym) && std::find(missing.begin(), missing.end(), keysym) == missing.end())
            missing.push_back(keysym);
    }
    if (missing.size() > m_spares.size())
        return false;
    if (m_batches.empty())
        m_batches.emplace_back();
    std::vector<KeySym> needSpare;
    for (const KeySym keysym : missing) {
        if (!m_batches.back().spareKeys.count(keysym))
            needSpare.push_back(keysym);
    }
    if (m_batches.back().spareKeys.size() + needSpare.size() > m_spares.size()) {
        m_batches.emplace_back();
        needSpare = missing;
    }
    Batch& batch = m_batches.back();
    for (const KeySym keysym : needSpare)
        batch.spareKeys.emplace(keysym, m_spares[batch.spareKeys.size()]);

    Character character;
    character.pause = pause;
    for (const KeySym keysym : keysyms) {
        if (const std::optional<Stroke> stroke = existingKey(keysym))
            character.strokes.push_back(*stroke);
        else
            character.strokes.push_back(Stroke { batch.spareKeys.at(keysym), false });
    }
    batch.characters.push_back(std::move(character));
    return true;
}

TypingStep XkbTypingSession::sendSome()
{
    if (!m_errors)
        return TypingStep { TypingStep::Outcome::refused };
    if (m_batches.empty())
        return TypingStep { TypingStep::Outcome::finished };
    Batch& batch = m_batches.front();
    TypingStep step { TypingStep::Outcome::more };
    switch (m_phase) {
    case Phase::mapKeys:
        m_phase = Phase::sendKeys;
        if (!batch.spareKeys.empty()) {
            if (!changeSpareKeys(batch.spareKeys, true))
                return refuse();
            m_spareKeysMapped = true;
            step.wait = kKeymapSettle;
            break;
        }
        [[fallthrough]];
    case Phase::sendKeys:
        if (!sendCharacters(batch))
            return refuse();
        if (batch.sent < batch.characters.size())
            break;
        if (m_spareKeysMapped) {
            m_phase = Phase::clearKeys;
            if (m_windowAnswers)
                m_ping = X11WindowPing::send(m_display);
            m_pingSent = std::chrono::steady_clock::now();
            step.wait = m_ping ? kPingPoll : kKeymapSettle;
            break;
        }
        step = nextBatch();
        break;
    case Phase::clearKeys:
        if (m_ping && !m_ping->answered()) {
            if (std::chrono::steady_clock::now() - m_pingSent < kPingLimit) {
                step.wait = kPingPoll;
                break;
            }
            installed<SystemLog>().write("x11: the focused window did not answer a ping; typing on with fixed waits");
            m_windowAnswers = false;
        }
        m_ping.reset();
        if (!changeSpareKeys(batch.spareKeys, false))
            return refuse();
        m_spareKeysMapped = false;
        step = nextBatch();
        break;
    }
    // The round trip: every request of this step has been accepted or not.
    if (m_errors->sync() != 0)
        return refuse();
    return step;
}

TypingStep XkbTypingSession::refuse()
{
    end();
    return TypingStep { TypingStep::Outcome::refused };
}

bool XkbTypingSession::sendCharacters(Batch& batch)
{
    const auto started = std::chrono::steady_clock::now();
    while (batch.sent < batch.characters.size() && std::chrono::steady_clock::now() - started < kStepBudget) {
        const Character& character = batch.characters[batch.sent++];
        bool posted = true;
        for (const Stroke& stroke : character.strokes) {
            if (stroke.shift)
                posted = m_calls.fakeKeyEvent(m_display, m_shift, True, CurrentTime) && posted;
            posted = m_calls.fakeKeyEvent(m_display, stroke.keycode, True, CurrentTime) && posted;
            posted = m_calls.fakeKeyEvent(m_display, stroke.keycode, False, CurrentTime) && posted;
            if (stroke.shift)
                posted = m_calls.fakeKeyEvent(m_display, m_shift, False, CurrentTime) && posted;
        }
        XFlush(m_display);
        if (!posted)
            return false;
        std::this_thread::sleep_for(character.pause);
    }
    return true;
}

TypingStep XkbTypingSession::nextBatch()
{
    m_batches.pop_front();
    m_phase = Phase::mapKeys;
    if (m_batches.empty())
        return TypingStep { TypingStep::Outcome::finished };
    return TypingStep { TypingStep::Outcome::more };
}

bool XkbTypingSession::changeSpareKeys(const std::map<KeySym, KeyCode>& keys, bool map)
{
    if (keys.empty())
        return true;
    // The group mask and types array are needed even when clearing a key:
    // without them XkbChangeTypesOfKey refuses and the key stays mapped.
    int types[XkbNumKbdGroups] = { XkbOneLevelIndex, XkbOneLevelIndex, XkbOneLevelIndex, XkbOneLevelIndex };
    int first = m_xkb->max_key_code;
    int last = m_xkb->min_key_code;
    for (const auto& [keysym, keycode] : keys) {
        if (m_calls.changeTypesOfKey(m_xkb.get(), keycode, map ? 1 : 0, XkbGroup1Mask, types, nullptr) != Success)
            return false;
        if (map) {
            KeySym* syms = m_calls.resizeKeySyms(m_xkb.get(), keycode, 1);
            if (!syms)
                return false;
            syms[0] = keysym;
        }
        first = std::min<int>(first, keycode);
        last = std::max<int>(last, keycode);
    }
    // XkbChangeTypesOfKey does not record changes of keys that have or get
    // no groups, so the range is given here.
    XkbMapChangesRec changes {};
    changes.changed = XkbKeySymsMask;
    changes.first_key_sym = static_cast<KeyCode>(first);
    changes.num_key_syms = static_cast<unsigned char>(last - first + 1);
    return m_calls.changeMap(m_display, m_xkb.get(), &changes);
}

} // namespace talqo
