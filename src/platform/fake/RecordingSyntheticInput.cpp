#include "platform/fake/RecordingSyntheticInput.h"

namespace talqo {

class RecordingSyntheticInput::Session final : public TypingSession {
public:
    explicit Session(RecordingSyntheticInput& input)
        : m_input(input)
    {
    }

    bool typeCharacter(std::string_view cluster, std::chrono::microseconds pause) override
    {
        if (m_input.failCharacter == m_input.m_typed)
            return false;
        ++m_input.m_typed;
        const std::string text(cluster);
        m_input.record("down(" + text + ")");
        m_input.record("up(" + text + ")");
        m_input.m_paused += pause;
        ++m_input.m_pauses;
        return true;
    }

private:
    RecordingSyntheticInput& m_input;
};

void RecordingSyntheticInput::record(std::string_view action)
{
    if (!m_actions.empty())
        m_actions += ' ';
    m_actions += action;
}

bool RecordingSyntheticInput::waitForModifiersReleased(std::chrono::milliseconds)
{
    record("wait(modifiers)");
    return !modifiersHeld;
}

PasteChord RecordingSyntheticInput::paste()
{
    PasteChord chord { !failPasteDown, !failPasteUp };
    if (chord.down)
        record("down(ctrl+v)");
    if (chord.up)
        record("up(ctrl+v)");
    return chord;
}

std::unique_ptr<TypingSession> RecordingSyntheticInput::beginTyping()
{
    if (failTypingSource)
        return nullptr;
    return std::make_unique<Session>(*this);
}

} // namespace talqo
