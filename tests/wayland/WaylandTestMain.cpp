// Runs the wayland tests inside a QApplication on the XWayland of the
// private sway whose environment the fixture wrote to $TALQO_SWAY_STATE/env.
// Without it they refuse to run: in the user's own session they would type
// into whatever window has the focus.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

int main(int argc, char** argv)
{
    const char* state = std::getenv("TALQO_SWAY_STATE");
    std::ifstream file(std::string(state ? state : "") + "/env");
    int names = 0;
    for (std::string line; std::getline(file, line);) {
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        ::setenv(line.substr(0, equals).c_str(), line.substr(equals + 1).c_str(), 1);
        ++names;
    }
    if (!state || names != 4) {
        std::fprintf(stderr,
            "These tests need the private sway of the test fixture and never use the session's own.\n"
            "Run them with ctest (ctest -L wayland), or start one with tests/services/sway.sh start DIR\n"
            "and set TALQO_SWAY_STATE=DIR.\n");
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
