#include "FootReceiver.h"

#include "X11TestSupport.h"
#include "platform/linux/SwayFocusedWindow.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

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
    const std::string script = (m_dir.path() / "receive.sh").string();
    std::ofstream(script) << "#!/bin/sh\nstty raw -echo\nexec cat > '" << (m_dir.path() / "received").string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    m_process.start(QStringLiteral("foot"),
        { QStringLiteral("--config=/dev/null"), QStringLiteral("--app-id=foot"), QString::fromStdString(script) });
    if (!m_process.waitForStarted(10000))
        return false;
    // The program inside must have set the terminal to raw before input comes.
    return spinUntil([&] { return std::filesystem::exists(m_dir.path() / "received"); }, 20000) && waitForFocus("foot");
}

bool FootReceiver::waitForText(const std::string& expected)
{
    return spinUntil([&] { return text() == expected; }, 10000);
}

std::string FootReceiver::text() const
{
    std::ifstream file(m_dir.path() / "received", std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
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
