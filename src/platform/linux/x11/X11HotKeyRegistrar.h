#pragma once

#include "platform/HotKeyRegistrar.h"

#include <map>
#include <memory>
#include <optional>

class QSocketNotifier;

namespace talqo {

class X11Connection;

// Hotkeys as passive key grabs on the root window of its own X connection,
// read through the Qt event loop. Each combination is grabbed four times
// (plain, with Lock, with NumLock, with both) so that Caps Lock and NumLock
// do not hide it. Statuses are X error codes (BadAccess when another client
// holds the combination); -1 means there is no X display.
class X11HotKeyRegistrar final : public HotKeyRegistrar {
public:
    static constexpr int kNoDisplay = -1;

    // How a held key's repeats are told from new presses: by the server
    // (detectable auto-repeat) where it offers that, else by the timing of
    // the release/press pairs; timingOnly skips asking the server.
    enum class RepeatDetection { askServer, timingOnly };

    // Create on the GUI thread after the QApplication.
    explicit X11HotKeyRegistrar(RepeatDetection detection = RepeatDetection::askServer);
    ~X11HotKeyRegistrar() override;

    int installHandler(std::function<void()> onPress) override;
    HotKeyRegistration registerHotKey(std::uint32_t keysym, std::uint32_t modifiers) override;
    int unregisterHotKey(HotKeyRef ref) override;
    int installReleaseHandler(std::function<void()> onRelease) override;
    int grabCancelKey(std::function<void()> onPress) override;
    void releaseCancelKey() override;

private:
    struct Grab {
        unsigned keycode = 0;
        unsigned modifiers = 0;
    };

    int changeGrab(const Grab& grab, bool grabbing);
    void readEvents();
    void readEventsLater();
    // Whether a press of keycode at time repeats the held hotkey; forgets
    // the release that preceded it.
    // Whether the server holds the key down now.
    bool isDown(unsigned keycode) const;
    bool isRepeat(unsigned keycode, unsigned long time);
    // Reports the release of the held key at time unless a repeat's press follows it.
    void confirmReleaseLater(unsigned long time);

    std::unique_ptr<X11Connection> m_connection;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_onPress;
    std::function<void()> m_onRelease;
    // Escape while it is grabbed, and what its presses run.
    std::optional<Grab> m_cancelGrab;
    std::function<void()> m_onCancel;
    std::map<HotKeyRef, Grab> m_grabs;
    HotKeyRef m_nextRef = 1;
    unsigned m_numLockMask = 0;
    bool m_serverDetectsRepeats = false;
    // The grabbed key now down: its repeats are not new presses.
    unsigned m_heldKeycode = 0;
    // The time of its last release, when the server does not detect repeats.
    std::optional<unsigned long> m_releasedAt;
};

} // namespace talqo
