#include "FootReceiver.h"

#include "X11TestSupport.h"
#include "platform/linux/wayland/SwayFocusedWindow.h"

#include <cstdlib>

namespace talqo::test {

FootReceiver::FootReceiver()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

FootReceiver::~FootReceiver()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

bool FootReceiver::start()
{
    m_process.start(QStringLiteral("foot"),
        { QStringLiteral("--config=/dev/null"), QStringLiteral("--app-id=foot"),
            QString::fromStdString(m_input.script()) });
    if (!m_process.waitForStarted(10000))
        return false;
    // The program inside must have set the terminal to raw before input comes.
    return spinUntil([&] { return m_input.isRecording(); }, 20000) && waitForFocus("foot");
}

bool waitForFocus(const std::string& windowClass)
{
    const char* socket = std::getenv("SWAYSOCK");
    return socket
        && spinUntil(
            [&] {
                const auto focused = SwayFocusedWindow::ask(socket, std::chrono::milliseconds(500));
                return focused && focused->className == windowClass;
            },
            20000);
}

} // namespace talqo::test
