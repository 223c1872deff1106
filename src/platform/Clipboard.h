#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace talqo {

// The system clipboard (the general pasteboard). Main thread only. Calls take
// effect in the order they are made, some of them later on the main loop;
// calls made while an answer is being delivered come right after the call
// answered, so an answer can look at the clipboard and change it as one step.
class Clipboard {
public:
    using TextRead = std::function<void(std::optional<std::string> text)>;

    Clipboard() = default;
    virtual ~Clipboard() = default;
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    // Tells read the plain-text string on the clipboard, before returning or
    // later; absent when it holds none or cannot be read.
    virtual void readText(TextRead read) = 0;
    // Removes every kind of content.
    virtual void clear() = 0;
    // Puts a plain-text string on the clipboard, replacing the string there.
    virtual void setText(std::string_view text) = 0;
    // How many times other applications have read a text this clipboard put
    // there (a paste reads it); nothing when this clipboard cannot tell.
    virtual std::optional<std::size_t> timesTaken() const { return std::nullopt; }
};

} // namespace talqo
