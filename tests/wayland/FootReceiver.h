#pragma once

#include "RawInputRecorder.h"
#include "TempDir.h"
#include "platform/SyntheticInput.h"

#include <QProcess>

#include <optional>
#include <string>

namespace talqo::test {

// foot, a native Wayland terminal, on the fixture's compositor running
// `cat > file` in raw mode, so whatever reaches it as input is read back
// byte for byte.
class FootReceiver {
public:
    FootReceiver();
    ~FootReceiver();
    FootReceiver(const FootReceiver&) = delete;
    FootReceiver& operator=(const FootReceiver&) = delete;

    // Starts it and waits until the compositor has given it the focus.
    bool start();
    // Waits until the terminal's program has read exactly expected.
    bool waitForText(const std::string& expected) const { return m_input.waitForText(expected); }
    // What the program has read so far.
    std::string text() const { return m_input.text(); }

private:
    TempDir m_dir;
    RawInputRecorder m_input { m_dir.path() };
    QProcess m_process;
};

// The focused window as the compositor tells it.
std::optional<WindowClass> focusedWindow();
// Waits until the compositor says a window of this class has the focus.
bool waitForFocus(const std::string& windowClass);

} // namespace talqo::test
