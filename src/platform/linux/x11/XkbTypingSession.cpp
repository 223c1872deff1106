#include "platform/linux/x11/XkbTypingSession.h"

#include "text/Unicode.h"

#include <X11/extensions/XTest.h>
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

std::unique_ptr<XkbTypingSession> XkbTypingSession::start(Display* display)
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
    return std::unique_ptr<XkbTypingSession>(new XkbTypingSession(display, std::move(xkb), std::move(spares)));
}

XkbTypingSession::XkbTypingSession(
    Display* display, std::unique_ptr<XkbDescRec, KeyboardFree> xkb, std::vector<KeyCode> spares)
    : m_errors(std::in_place, display)
    , m_display(display)
    , m_xkb(std::move(xkb))
    , m_spares(std::move(spares))
    , m_shift(XKeysymToKeycode(display, XK_Shift_L))
{
    XkbStateRec state {};
    if (XkbGetState(m_display, XkbUseCoreKbd, &state) == Success) {
        m_group = state.group;
        if (state.locked_mods & LockMask) {
            XkbLockModifiers(m_display, XkbUseCoreKbd, LockMask, 0);
            XSync(m_display, False);
            m_relockCaps = true;
        }
    }
}

XkbTypingSession::~XkbTypingSession()
{
    end();
}

void XkbTypingSession::end()
{
    if (!m_errors)
        return;
    if (m_spareKeysMapped)
        changeSpareKeys(m_batches.front().spareKeys, false);
    if (m_relockCaps)
        XkbLockModifiers(m_display, XkbUseCoreKbd, LockMask, LockMask);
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
            changeSpareKeys(batch.spareKeys, true);
            m_spareKeysMapped = true;
            step.wait = kKeymapSettle;
            break;
        }
        [[fallthrough]];
    case Phase::sendKeys:
        sendCharacters(batch);
        if (batch.sent < batch.characters.size())
            break;
        if (m_spareKeysMapped) {
            m_phase = Phase::clearKeys;
            step.wait = kKeymapSettle;
            break;
        }
        step = nextBatch();
        break;
    case Phase::clearKeys:
        changeSpareKeys(batch.spareKeys, false);
        m_spareKeysMapped = false;
        step = nextBatch();
        break;
    }
    // The round trip: every request of this step has been accepted or not.
    if (m_errors->sync() != 0) {
        end();
        return TypingStep { TypingStep::Outcome::refused };
    }
    return step;
}

void XkbTypingSession::sendCharacters(Batch& batch)
{
    const auto started = std::chrono::steady_clock::now();
    while (batch.sent < batch.characters.size() && std::chrono::steady_clock::now() - started < kStepBudget) {
        const Character& character = batch.characters[batch.sent++];
        for (const Stroke& stroke : character.strokes) {
            if (stroke.shift)
                XTestFakeKeyEvent(m_display, m_shift, True, CurrentTime);
            XTestFakeKeyEvent(m_display, stroke.keycode, True, CurrentTime);
            XTestFakeKeyEvent(m_display, stroke.keycode, False, CurrentTime);
            if (stroke.shift)
                XTestFakeKeyEvent(m_display, m_shift, False, CurrentTime);
        }
        XFlush(m_display);
        std::this_thread::sleep_for(character.pause);
    }
}

TypingStep XkbTypingSession::nextBatch()
{
    m_batches.pop_front();
    m_phase = Phase::mapKeys;
    if (m_batches.empty())
        return TypingStep { TypingStep::Outcome::finished };
    return TypingStep { TypingStep::Outcome::more };
}

void XkbTypingSession::changeSpareKeys(const std::map<KeySym, KeyCode>& keys, bool map)
{
    if (keys.empty())
        return;
    // The group mask and types array are needed even when clearing a key:
    // without them XkbChangeTypesOfKey refuses and the key stays mapped.
    int types[XkbNumKbdGroups] = { XkbOneLevelIndex, XkbOneLevelIndex, XkbOneLevelIndex, XkbOneLevelIndex };
    int first = m_xkb->max_key_code;
    int last = m_xkb->min_key_code;
    for (const auto& [keysym, keycode] : keys) {
        XkbChangeTypesOfKey(m_xkb.get(), keycode, map ? 1 : 0, XkbGroup1Mask, types, nullptr);
        if (map) {
            if (KeySym* syms = XkbResizeKeySyms(m_xkb.get(), keycode, 1))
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
    XkbChangeMap(m_display, m_xkb.get(), &changes);
}

} // namespace talqo
