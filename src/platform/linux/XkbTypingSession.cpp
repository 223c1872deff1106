#include "platform/linux/XkbTypingSession.h"

#include "text/Unicode.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <thread>

namespace talqo {
namespace {

using namespace std::chrono_literals;

// Lets clients fetch the changed keymap before the keys arrive, and handle
// the keys before the keymap changes back.
constexpr auto kKeymapSettle = 20ms;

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
    : m_errors(display)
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
    flush();
    if (m_relockCaps)
        XkbLockModifiers(m_display, XkbUseCoreKbd, LockMask, LockMask);
    XSync(m_display, False);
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
    std::vector<KeySym> needSpare;
    for (const KeySym keysym : missing) {
        if (!m_batchKeys.count(keysym))
            needSpare.push_back(keysym);
    }
    if (m_batchKeys.size() + needSpare.size() > m_spares.size()) {
        flush();
        needSpare = missing;
    }
    for (const KeySym keysym : needSpare)
        m_batchKeys.emplace(keysym, m_spares[m_batchKeys.size()]);

    Character character;
    character.pause = pause;
    for (const KeySym keysym : keysyms) {
        if (const std::optional<Stroke> stroke = existingKey(keysym))
            character.strokes.push_back(*stroke);
        else
            character.strokes.push_back(Stroke { m_batchKeys.at(keysym), false });
    }
    m_pending.push_back(std::move(character));
    return true;
}

void XkbTypingSession::changeSpareKeys(bool map)
{
    if (m_batchKeys.empty())
        return;
    // The group mask and types array are needed even when clearing a key:
    // without them XkbChangeTypesOfKey refuses and the key stays mapped.
    int types[XkbNumKbdGroups] = { XkbOneLevelIndex, XkbOneLevelIndex, XkbOneLevelIndex, XkbOneLevelIndex };
    int first = m_xkb->max_key_code;
    int last = m_xkb->min_key_code;
    for (const auto& [keysym, keycode] : m_batchKeys) {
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
    XSync(m_display, False);
}

void XkbTypingSession::flush()
{
    if (m_pending.empty())
        return;
    const bool remapped = !m_batchKeys.empty();
    if (remapped) {
        changeSpareKeys(true);
        std::this_thread::sleep_for(kKeymapSettle);
    }
    for (const Character& character : m_pending) {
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
    XSync(m_display, False);
    if (remapped) {
        std::this_thread::sleep_for(kKeymapSettle);
        changeSpareKeys(false);
    }
    m_batchKeys.clear();
    m_pending.clear();
}

} // namespace talqo
