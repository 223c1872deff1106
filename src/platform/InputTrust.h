#pragma once

namespace talqo {

// Whether this process may post synthetic input to other applications.
class InputTrust {
public:
    InputTrust() = default;
    virtual ~InputTrust() = default;
    InputTrust(const InputTrust&) = delete;
    InputTrust& operator=(const InputTrust&) = delete;

    // True when synthetic key events can be posted right now; never prompts.
    virtual bool isTrusted() const = 0;
    // The same check, first letting the system offer the permission where it
    // has such a question; X11 has nothing to ask.
    virtual bool isTrustedWithPrompt() { return isTrusted(); }
    // Whether isTrustedWithPrompt() can put a question to the user; false
    // where the session alone decides (X11 with XTEST, a virtual keyboard).
    virtual bool canPrompt() const { return false; }
};

} // namespace talqo
