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
};

} // namespace talqo
