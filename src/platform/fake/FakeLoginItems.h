#pragma once

#include "platform/LoginItems.h"

#include <vector>

namespace talqo {

// Launch at login as the test sets it; a refusal leaves the state as it was.
class FakeLoginItems final : public LoginItems {
public:
    bool isEnabled() const override { return enabled; }
    std::optional<std::string> setEnabled(bool on) override
    {
        calls.push_back(on);
        if (refusal)
            return refusal;
        enabled = on;
        return std::nullopt;
    }

    bool enabled = false;
    // The failure every change reports while set.
    std::optional<std::string> refusal;
    // The value of each setEnabled call in order.
    std::vector<bool> calls;
};

} // namespace talqo
