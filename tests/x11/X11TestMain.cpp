// Runs the x11 tests inside a QApplication on the private Xvfb whose display
// number the fixture wrote to $TALQO_XVFB_STATE/display.
#include <QApplication>

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

int main(int argc, char** argv)
{
    if (const char* state = std::getenv("TALQO_XVFB_STATE")) {
        std::ifstream file(std::string(state) + "/display");
        std::string number;
        if (file >> number)
            ::setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
