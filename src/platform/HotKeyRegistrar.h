#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace talqo {

using HotKeyRef = std::uint64_t;

// The outcome of a registration: status 0 and a reference on success, the
// platform's error code and no reference otherwise.
struct HotKeyRegistration {
    int status = 0;
    std::optional<HotKeyRef> ref;
};

// System-wide key combinations, whichever application has the focus.
// Keys as X keysyms, modifiers as KeyModifier bits. Main thread only.
class HotKeyRegistrar {
public:
    HotKeyRegistrar() = default;
    virtual ~HotKeyRegistrar() = default;
    HotKeyRegistrar(const HotKeyRegistrar&) = delete;
    HotKeyRegistrar& operator=(const HotKeyRegistrar&) = delete;

    // Sets the function run on the main thread for each press of a registered
    // combination; returns 0 or the platform's error code.
    virtual int installHandler(std::function<void()> onPress) = 0;
    // Registers the key of keysym with exactly the KeyModifier bits of modifiers.
    virtual HotKeyRegistration registerHotKey(std::uint32_t keysym, std::uint32_t modifiers) = 0;
    // Removes a registration; returns 0 or the platform's error code.
    virtual int unregisterHotKey(HotKeyRef ref) = 0;
    // Sets the function run on the main thread when the key of a registered
    // combination, held since its press, comes up (push-to-talk); returns 0,
    // or kReleasesUnseen where the platform does not report releases.
    virtual int installReleaseHandler(std::function<void()> onRelease)
    {
        static_cast<void>(onRelease);
        return kReleasesUnseen;
    }

    // Grabs Escape without modifiers until releaseCancelKey(), so that a take
    // can be cancelled whichever window has the focus; onPress runs on the
    // main thread for each press. Returns 0, the platform's error code, or
    // kCancelKeyUnseen where the platform cannot grab it.
    virtual int grabCancelKey(std::function<void()> onPress)
    {
        static_cast<void>(onPress);
        return kCancelKeyUnseen;
    }
    // Gives Escape back to the focused window; nothing when it is not grabbed.
    virtual void releaseCancelKey() { }

    // Where the desktop binds the hotkey (a portal) rather than the registrar
    // grabbing its keys: the keys the desktop reports bound ("Ctrl+Alt+D"),
    // empty while none are; absent where the registrar grabs them itself.
    virtual std::optional<std::string> desktopBinding() const { return std::nullopt; }
    // Sets the function run on the main thread each time the desktop answers
    // a registration: failure says why no keys are bound, and is empty when
    // desktopBinding() names them. Nothing runs where the registrar grabs.
    virtual void installBindingHandler(std::function<void(const std::string& failure)> answered)
    {
        static_cast<void>(answered);
    }

    static constexpr int kReleasesUnseen = -2;
    static constexpr int kCancelKeyUnseen = -3;
};

} // namespace talqo
