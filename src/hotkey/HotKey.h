#pragma once

#include "hotkey/HotKeyConfig.h"
#include "platform/HotKeyRegistrar.h"

#include <optional>
#include <string_view>

namespace talqo {

// The notification posted for each press of the hotkey; it carries nothing.
inline constexpr std::string_view tovraHotkey = "tovraHotkey";
// The notification posted when the key of the hotkey, held since its press, comes up.
inline constexpr std::string_view tovraHotkeyReleased = "tovraHotkeyReleased";

// Makes the configured hotkey work system-wide: one registration at a time,
// each press posts tovraHotkey and each release tovraHotkeyReleased (where
// the platform reports releases). Main thread only.
class HotKey {
public:
    HotKey() = default;
    HotKey(const HotKey&) = delete;
    HotKey& operator=(const HotKey&) = delete;

    // Installs the press and release handlers once, then registers the stored hotkey.
    void install();
    // Replaces the registered hotkey by config; the outcome is only logged.
    void apply(const HotKeyConfig& config);
    // Releases the registration, so its keys reach the focused window (the
    // settings window records a new hotkey); apply() registers one again.
    void suspend();

private:
    std::optional<HotKeyRef> m_ref;
    bool m_installed = false;
};

} // namespace talqo
