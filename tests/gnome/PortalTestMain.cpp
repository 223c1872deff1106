// Runs the portal tests inside a QApplication (offscreen: the receivers are
// the only windows) in the private GNOME or KDE session a test fixture
// started; they refuse to run elsewhere, where they would press keys in the
// user's own session.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const bool privateSession = std::getenv("TALQO_GNOME_SESSION") || std::getenv("TALQO_KDE_SESSION");
    if (!privateSession || !std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        std::fprintf(stderr,
            "These tests need the private GNOME or KDE session of a test fixture and never use the session's own.\n"
            "Run them with ctest (ctest -L gnome, ctest -L kde), or start one with tests/services/gnome.sh (or\n"
            "kde.sh) start DIR and run them with tests/services/gnome.sh (or kde.sh) run DIR PROGRAM.\n");
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
