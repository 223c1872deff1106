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
};

} // namespace talqo
