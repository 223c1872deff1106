#include "core/TovraLog.h"
#include "ui/ModelDownloadWindow.h"
#include "model/ModelStore.h"
#include "platform/linux/CurlHttpTransfer.h"
#include "platform/linux/LinuxPlatform.h"

#include <QApplication>
#include <QIcon>

#include <memory>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Talqo"));
    // A status-area application: closing a window must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("audio-input-microphone")));

    talqo::LinuxPlatform platform;
    talqo::TovraLog::write("talqo ishga tushdi");

    // Without a model nothing else can work: fetch it first.
    std::unique_ptr<talqo::ModelDownloadWindow> downloadWindow;
    if (!talqo::ModelStore::isReady()) {
        downloadWindow = std::make_unique<talqo::ModelDownloadWindow>(
            [] { return std::make_unique<talqo::ModelDownloader>(std::make_unique<talqo::CurlHttpTransfer>()); });
        downloadWindow->setOnReady([] { talqo::TovraLog::write("model: tayyor"); });
        downloadWindow->show();
    }
    return QApplication::exec();
}
