// Runs the gnome tests inside a QApplication (offscreen: the receivers are
// the only windows) in the private GNOME session the fixture started; they
// refuse to run elsewhere, where they would press keys in the user's own
// session.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!std::getenv("TALQO_GNOME_SESSION") || !std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        std::fprintf(stderr,
            "These tests need the private GNOME session of the test fixture and never use the session's own.\n"
            "Run them with ctest (ctest -L gnome), or start one with tests/services/gnome.sh start DIR\n"
            "and run them with tests/services/gnome.sh run DIR PROGRAM.\n");
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
