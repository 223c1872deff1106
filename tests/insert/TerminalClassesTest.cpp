#include "insert/TerminalClasses.h"

#include <gtest/gtest.h>

namespace TerminalClasses = talqo::TerminalClasses;
using TerminalClasses::TerminalPaste;

TEST(TerminalClasses, LookUpIgnoresCaseAndKnowsBothKinds)
{
    struct Row {
        const char* windowClass;
        std::optional<TerminalPaste> expected;
    };
    const Row rows[] = {
        { "Lxterminal", TerminalPaste::controlShiftV },
        { "gnome-terminal-server", TerminalPaste::controlShiftV },
        { "org.wezfurlong.wezterm", TerminalPaste::controlShiftV },
        { "KONSOLE", TerminalPaste::controlShiftV },
        { "foot", TerminalPaste::controlShiftV },
        { "XTerm", TerminalPaste::typed },
        { "URxvt", TerminalPaste::typed },
        { "Gedit", std::nullopt },
        { "", std::nullopt },
        { "xterm-but-longer", std::nullopt },
    };
    for (const Row& row : rows)
        EXPECT_EQ(TerminalClasses::lookUp(row.windowClass), row.expected) << row.windowClass;
}

TEST(TerminalClasses, ParseListAcceptsNamesAndRefusesAnythingElse)
{
    using Names = std::vector<std::string>;
    struct Row {
        const char* text;
        std::optional<Names> expected;
    };
    const Row rows[] = {
        { "", Names {} },
        { "   ", Names {} },
        { "kitty", Names { "kitty" } },
        { " MyTerm  org.example.Term_2 ", Names { "MyTerm", "org.example.Term_2" } },
        { "a,b;c\td", Names { "a", "b", "c", "d" } },
        { "term=1", std::nullopt },
        { "\"quoted\"", std::nullopt },
        { "/usr/bin/xterm", std::nullopt },
        { "Terminal ☺", std::nullopt },
    };
    for (const Row& row : rows)
        EXPECT_EQ(TerminalClasses::parseList(row.text), row.expected) << row.text;
}
