#pragma once

#include "platform/SyntheticInput.h"

namespace talqo {

class X11Connection;

// Synthetic keys through XTest: the paste chord is Control+V; typing goes
// through XkbTypingSession.
class XTestSyntheticInput final : public SyntheticInput {
public:
    explicit XTestSyntheticInput(X11Connection& connection);

    bool waitForModifiersReleased(std::chrono::milliseconds limit) override;
    PasteChord paste() override;
    std::unique_ptr<TypingSession> beginTyping() override;

private:
    bool usable() const;

    X11Connection& m_connection;
};

} // namespace talqo
