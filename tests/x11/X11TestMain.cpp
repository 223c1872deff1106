// Runs the x11 tests inside a QApplication on the private Xvfb whose display
// number the fixture wrote to $TALQO_XVFB_STATE/display. Without it they
// refuse to run: on the user's own display they would type into whatever
// window has the focus.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

int main(int argc, char** argv)
{
    const char* state = std::getenv("TALQO_XVFB_STATE");
    std::string number;
    if (state) {
        std::ifstream file(std::string(state) + "/display");
        file >> number;
    }
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        std::fprintf(stderr,
            "These tests need the private X server of the test fixture and never use $DISPLAY.\n"
            "Run them with ctest (ctest -L x11), or start one with tests/services/xvfb.sh start DIR\n"
            "and set TALQO_XVFB_STATE=DIR.\n");
        return 2;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
