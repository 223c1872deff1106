/*
 * Runs a foot terminal as a child process and asks sway which window has the focus. start()
 * succeeds only when the process is up, the program inside is recording and the compositor names
 * foot as focused. waitForFocus() gets there by repeating focusedWindow(), and each round opens a
 * new query on the socket named by SWAYSOCK.
 */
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

std::optional<WindowClass> focusedWindow()
{
    const char* socket = std::getenv("SWAYSOCK");
    // The outer optional tells whether the callback has run, the inner one whether it named a
    // window. The return folds both kinds of nothing into nullopt.
    std::optional<std::optional<WindowClass>> answer;
    SwayFocusedWindow question(socket ? socket : "", std::chrono::milliseconds(2000),
        [&](std::optional<WindowClass> window) { answer = std::move(window); });
    spinUntil([&] { return answer.has_value(); }, 5000);
    return answer.value_or(std::nullopt);
}

bool waitForFocus(const std::string& windowClass)
{
    return spinUntil(
        [&] {
            const std::optional<WindowClass> focused = focusedWindow();
            return focused && focused->className == windowClass;
        },
        20000);
}

} // namespace talqo::test
