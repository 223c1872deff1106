#pragma once

#include "platform/SyntheticInput.h"
#include "platform/linux/x11/X11ErrorTrap.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace talqo {

// The calls of a typing session that can fail in the client, before any
// request reaches the server and its error trap; a test can make one fail.
struct XkbTypingCalls {
    Status (*changeTypesOfKey)(XkbDescPtr, int, int, unsigned int, int*, XkbMapChangesPtr) = XkbChangeTypesOfKey;
    KeySym* (*resizeKeySyms)(XkbDescPtr, int, int) = XkbResizeKeySyms;
    Bool (*changeMap)(Display*, XkbDescPtr, XkbMapChangesPtr) = XkbChangeMap;
    Bool (*lockModifiers)(Display*, unsigned int, unsigned int, unsigned int) = XkbLockModifiers;
    int (*fakeKeyEvent)(Display*, unsigned int, Bool, unsigned long) = XTestFakeKeyEvent;
};

// Types any Unicode text through XTest. A character whose keysym no key
// produces goes on a spare (unmapped) keycode. Spare keycodes are remapped
// for a whole batch of characters in one XkbChangeMap call with a one-level
// key type and cleared afterwards: remapping key by key makes Qt clients
// reload their keymap for every character and garbles the text. Caps Lock is
// released while typing (it would upper-case the remapped letters) and
// locked again at the end. A batch's keys stay mapped until the focused
// window has answered a ping sent after them, where it answers pings. Each step (map a batch, send some characters,
// clear the batch) ends with a round trip that tells whether the server
// accepted it, and any call that fails ends the session as refused; the waits
// that let clients follow the keymap are left to the caller's loop.
class X11WindowPing;

class XkbTypingSession final : public TypingSession {
public:
    // Null when the keyboard map cannot be read or Caps Lock cannot be
    // released. Without spare keycodes only characters on the keyboard can
    // be typed.
    static std::unique_ptr<XkbTypingSession> start(Display* display, XkbTypingCalls calls = {});
    ~XkbTypingSession() override;

    bool typeCharacter(std::string_view cluster, std::chrono::microseconds pause) override;
    TypingStep sendSome() override;
    // Restores the keyboard now and sends nothing more: for a display that
    // closes before the session's owner lets it go.
    void end();

private:
    struct KeyboardFree {
        void operator()(XkbDescRec* xkb) const { XkbFreeKeyboard(xkb, XkbAllComponentsMask, True); }
    };
    struct Stroke {
        KeyCode keycode = 0;
        bool shift = false;
    };
    struct Character {
        std::vector<Stroke> strokes;
        std::chrono::microseconds pause { 0 };
    };
    // Characters sent under one mapping of the spare keycodes.
    struct Batch {
        std::map<KeySym, KeyCode> spareKeys;
        std::vector<Character> characters;
        std::size_t sent = 0;
    };
    enum class Phase { mapKeys, sendKeys, clearKeys };

    XkbTypingSession(Display* display, XkbTypingCalls calls, std::unique_ptr<XkbDescRec, KeyboardFree> xkb,
        std::vector<KeyCode> spares);

    std::optional<Stroke> existingKey(KeySym keysym);
    bool sendCharacters(Batch& batch);
    TypingStep nextBatch();
    bool changeSpareKeys(const std::map<KeySym, KeyCode>& keys, bool map);
    TypingStep refuse();

    // First, so it outlives the keymap restore in the destructor: a request
    // the server rejects (say, the keymap changed under us) must not end the
    // process through Xlib's default handler.
    std::optional<X11ErrorTrap> m_errors;
    Display* m_display;
    XkbTypingCalls m_calls;
    std::unique_ptr<XkbDescRec, KeyboardFree> m_xkb;
    std::vector<KeyCode> m_spares;
    KeyCode m_shift = 0;
    unsigned m_group = 0;
    bool m_relockCaps = false;
    std::map<KeySym, std::optional<Stroke>> m_existing;
    std::deque<Batch> m_batches;
    Phase m_phase = Phase::mapKeys;
    bool m_spareKeysMapped = false;
    std::unique_ptr<X11WindowPing> m_ping;
    std::chrono::steady_clock::time_point m_pingSent;
    // Until a ping goes unanswered: a hung window is not waited for batch after batch.
    bool m_windowAnswers = true;
};

} // namespace talqo
