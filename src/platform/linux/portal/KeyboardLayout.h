#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace talqo {

// The keysyms the compositor's keymap can produce, as a Wayland client
// receives it: what the portal can type, since the compositor maps each
// keysym onto its active layout and silently drops one it lacks.
class KeyboardLayout {
public:
    // Reads the keymap over WAYLAND_DISPLAY (a round trip of limit at most);
    // absent when it cannot be had.
    static std::optional<KeyboardLayout> read(std::chrono::milliseconds limit);
    // The keymap in its XKB text form; absent when it does not compile.
    static std::optional<KeyboardLayout> fromKeymap(std::string_view keymap);

    // The keysym of each code point of text, in order; absent when text is
    // not UTF-8.
    static std::optional<std::vector<unsigned>> keysymsOf(std::string_view text);
    // Whether every layout of the keymap has a key for keysym: the active one
    // is not told to a client without the focus.
    bool canType(unsigned keysym) const { return keysym != 0 && m_everywhere.count(keysym) > 0; }
    // The first character of text (UTF-8) that cannot be typed; empty when
    // every one can.
    std::string firstMissing(std::string_view text) const;

private:
    std::set<unsigned> m_everywhere;
};

} // namespace talqo
