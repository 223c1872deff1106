#pragma once

#include "platform/SyntheticInput.h"
#include "platform/linux/wayland/ToolRun.h"

#include <memory>
#include <optional>
#include <string>

namespace talqo {

// A run of typed characters sent through the compositor's virtual keyboard
// by one wtype process: the first step starts it, the next ones look
// whether it has ended.
class WtypeTypingSession final : public TypingSession {
public:
    bool typeCharacter(std::string_view cluster, std::chrono::microseconds pause) override;
    TypingStep sendSome() override;

private:
    std::string m_text;
    std::size_t m_characters = 0;
    std::unique_ptr<ToolRun> m_run;
    std::optional<ToolOutcome> m_outcome;
};

} // namespace talqo
