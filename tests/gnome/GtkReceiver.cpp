#include "GtkReceiver.h"

#include "X11TestSupport.h"

namespace talqo::test {

GtkReceiver::~GtkReceiver()
{
    m_process.kill();
    m_process.waitForFinished(2000);
}

bool GtkReceiver::start()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.setProgram(QStringLiteral("python3"));
    m_process.setArguments({ QStringLiteral(TALQO_GTK_RECEIVER) });
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GDK_BACKEND"), QStringLiteral("wayland"));
    m_process.setProcessEnvironment(environment);
    m_process.start();
    return spinUntil(
        [this] {
            readLines();
            return m_ready;
        },
        20000);
}

bool GtkReceiver::waitForText(const std::string& expected, int timeoutMs)
{
    return spinUntil(
        [&] {
            readLines();
            return m_text == expected;
        },
        timeoutMs);
}

void GtkReceiver::readLines()
{
    m_buffer += m_process.readAllStandardOutput().toStdString();
    for (auto end = m_buffer.find('\n'); end != std::string::npos; end = m_buffer.find('\n')) {
        const std::string line = m_buffer.substr(0, end);
        m_buffer.erase(0, end + 1);
        if (line == "ready")
            m_ready = true;
        else if (line.rfind("text:", 0) == 0)
            m_text = line.substr(5);
    }
}

} // namespace talqo::test
