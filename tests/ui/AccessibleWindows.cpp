// Opens every window and the overlay over fake services and keeps them open
// until standard input closes, for a screen reader's view of them
// (accessible_names.py reads it through AT-SPI). Prints "ready" once all are up.

#include "WindowStage.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    talqo::test::WindowStage stage;
    stage.trust.promptable = true;
    stage.welcome.setWaylandShortcut("talqo --toggle");
    stage.welcome.show();
    talqo::test::showSettings(stage);
    stage.words.show();
    stage.donation.show();
    stage.download.show();
    stage.importDialog.show(nullptr);
    stage.overlay.show("Matnga o'girilmoqda…", false);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&application] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            application.quit();
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return application.exec();
}
