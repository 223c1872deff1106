#include "app/TovraLog.h"
#include "platform/linux/LinuxPlatform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Talqo"));
    // A status-area application: closing a window must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    talqo::LinuxPlatform platform;
    talqo::TovraLog::write("talqo ishga tushdi");
    return QApplication::exec();
}
