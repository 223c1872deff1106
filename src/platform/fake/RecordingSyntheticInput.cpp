/*
 * Logs synthetic input as words in one string and lets public fields choose which step fails.
 * Pasting, modifier checks and typing sessions write through record(), so the string keeps the
 * order of the calls. A session refers back to the input that made it, which must outlive it, and
 * adds to that input's typed count and pauses; the step count is the session's own.
 */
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
        // m_typed runs on across sessions and a failed character is not counted: with
        // failCharacter 2, two characters succeed and each later call fails until the field
        // changes.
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

    TypingStep sendSome() override
    {
        ++m_step;
        m_input.record("sent");
        if (m_input.refuseAtStep == m_step)
            return TypingStep { TypingStep::Outcome::refused };
        // With sendSteps 3, steps 1 and 2 ask for more after stepWait and step 3 finishes. A
        // refusal is tested first, so it wins even on the last step.
        if (m_step < m_input.sendSteps)
            return TypingStep { TypingStep::Outcome::more, m_input.stepWait };
        return TypingStep { TypingStep::Outcome::finished };
    }

private:
    RecordingSyntheticInput& m_input;
    int m_step = 0;
};

void RecordingSyntheticInput::record(std::string_view action)
{
    if (!m_actions.empty())
        m_actions += ' ';
    m_actions += action;
}

bool RecordingSyntheticInput::modifiersHeld()
{
    // One entry for a run of checks keeps the string readable.
    if (m_actions.size() < 15 || m_actions.compare(m_actions.size() - 15, 15, "wait(modifiers)") != 0)
        record("wait(modifiers)");
    ++m_modifierChecks;
    // The count already includes this check: modifiersHeldFor 2 answers true, true, false, and 0
    // answers false at once.
    return modifiersHeldFor < 0 || m_modifierChecks <= modifiersHeldFor;
}

void RecordingSyntheticInput::paste(PasteKeys keys, PasteDone done)
{
    const std::string chord = keys == PasteKeys::controlShiftV ? "ctrl+shift+v"
        : keys == PasteKeys::shiftInsert                       ? "shift+insert"
                                                               : "ctrl+v";
    PasteChord posted { !failPasteDown, !failPasteUp };
    if (posted.down)
        record("down(" + chord + ")");
    if (posted.up)
        record("up(" + chord + ")");
    // Called before paste() returns, also when either half of the chord failed.
    done(posted);
}

std::unique_ptr<TypingSession> RecordingSyntheticInput::beginTyping()
{
    if (failTypingSource)
        return nullptr;
    return std::make_unique<Session>(*this);
}

void RecordingSyntheticInput::focusedWindowClass(WindowFound found)
{
    found(window);
}

} // namespace talqo
