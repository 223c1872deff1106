#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talqo {

// The system clipboard (the general pasteboard). Main thread only.
class Clipboard {
public:
    Clipboard() = default;
    virtual ~Clipboard() = default;
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    // The plain-text string on the clipboard; absent when it holds none.
    virtual std::optional<std::string> text() const = 0;
    // Removes every kind of content.
    virtual void clear() = 0;
    // Puts a plain-text string on the clipboard, replacing the string there.
    virtual void setText(std::string_view text) = 0;
};

} // namespace talqo
