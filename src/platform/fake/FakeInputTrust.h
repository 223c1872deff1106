#pragma once

#include "platform/InputTrust.h"

namespace talqo {

// Trust as the test sets it.
class FakeInputTrust final : public InputTrust {
public:
    bool isTrusted() const override { return trusted; }
    bool isTrustedWithPrompt() override
    {
        ++prompts;
        return trusted;
    }

    bool canPrompt() const override { return promptable; }

    bool trusted = true;
    bool promptable = false;
    // How often the permission was offered.
    int prompts = 0;
};

} // namespace talqo
