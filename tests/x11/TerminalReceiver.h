#pragma once

#include "RawInputRecorder.h"
#include "TempDir.h"

#include <QProcess>

#include <string>

struct _XDisplay;

namespace talqo::test {

// A real terminal emulator on the test's display running `cat > file` in raw
// mode, so that whatever reaches it as input is read back byte for byte.
class TerminalReceiver {
public:
    enum class Focus {
        inputFocus, // as without a window manager: only the X input focus
        activeWindow, // as a window manager does: _NET_ACTIVE_WINDOW too
    };

    TerminalReceiver();
    ~TerminalReceiver();
    TerminalReceiver(const TerminalReceiver&) = delete;
    TerminalReceiver& operator=(const TerminalReceiver&) = delete;

    // Starts program (xterm, lxterminal) with extra arguments before the
    // command, waits for its window of WM_CLASS windowClass and focuses it.
    bool start(const std::string& program, const QStringList& arguments, const std::string& windowClass, Focus focus);
    // Waits until the terminal's program has read exactly expected.
    bool waitForText(const std::string& expected) const { return m_input.waitForText(expected); }
    // What the program has read so far.
    std::string text() const { return m_input.text(); }

private:
    unsigned long findWindow(const std::string& windowClass) const;

    _XDisplay* m_display;
    TempDir m_dir;
    RawInputRecorder m_input { m_dir.path() };
    QProcess m_process;
    bool m_setActiveWindow = false;
};

} // namespace talqo::test
