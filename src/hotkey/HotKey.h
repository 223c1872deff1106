#pragma once

#include "hotkey/HotKeyConfig.h"
#include "platform/HotKeyRegistrar.h"

#include <optional>
#include <string_view>

namespace talqo {

// The notification posted for each press of the hotkey; it carries nothing.
inline constexpr std::string_view tovraHotkey = "tovraHotkey";

// Makes the configured hotkey work system-wide: one registration at a time,
// each press posts tovraHotkey. Main thread only.
class HotKey {
public:
    HotKey() = default;
    HotKey(const HotKey&) = delete;
    HotKey& operator=(const HotKey&) = delete;

    // Installs the press handler once, then registers the stored hotkey.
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
