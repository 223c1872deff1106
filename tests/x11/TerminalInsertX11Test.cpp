/*
 * Inserts a phrase into real terminal emulators and checks three results: the bytes the terminal's
 * program read, the logged choice of method, and the clipboard afterwards. Each test sets the
 * insert mode and starts a focused terminal before dictating, because the method depends on the
 * window class. One test covers typing, the other pasting.
 */
#include "insert/Inserter.h"
#include "insert/PrefsInsertMode.h"

#include "FakePlatform.h"
#include "TerminalReceiver.h"
#include "X11InsertionPlatform.h"
#include "X11TestSupport.h"

#include <gtest/gtest.h>

using talqo::InsertMode;
using talqo::test::TerminalReceiver;
namespace Inserter = talqo::Inserter;

namespace {

// Mixes Latin, Cyrillic and punctuation outside ASCII, so a path that handles only ASCII fails the
// exact comparison.
const std::string kPhrase = "Oʻzbekiston gʻalaba — Привет, dunyo!";

// Real terminals as the focused window; the text goes in as the dictation
// cycle sends it: on the clipboard first, then through the inserter.
class TerminalInsertX11Test : public ::testing::Test, protected talqo::test::X11InsertionPlatform {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(platform.home());
        ASSERT_TRUE(connection.display()) << "no X display";
        ASSERT_TRUE(trust.isTrusted()) << "no XTEST";
    }

    // Runs the event loop until the inserter calls back, for at most 60 seconds. An empty result
    // means no answer came, which fails a comparison with true just as a reported failure does.
    std::optional<bool> dictate(const std::string& text)
    {
        clipboard.clear();
        clipboard.setText(text);
        std::optional<bool> outcome;
        Inserter::insert(text, [&](bool inserted) { outcome = inserted; });
        talqo::test::spinUntil([&] { return outcome.has_value(); }, 60000);
        return outcome;
    }

    bool logged(const std::string& line) const { return platform.systemLog.contains("[tovra] " + line); }

    TerminalReceiver terminal;
};

} // namespace

TEST_F(TerminalInsertX11Test, XtermHasNoClipboardKeySoTheTextIsTyped)
{
    talqo::Prefs::setInsertMode(InsertMode::fast);
    ASSERT_TRUE(terminal.start("xterm", { "-u8" }, "XTerm", TerminalReceiver::Focus::inputFocus));

    EXPECT_EQ(dictate(kPhrase), true);
    EXPECT_TRUE(terminal.waitForText(kPhrase)) << "received: " << terminal.text();
    EXPECT_TRUE(logged("insert: method=typed (window class XTerm is a terminal without a clipboard paste key)"));
    // Lets time pass after the insertion, so that a late change to the clipboard would be caught
    // by the next check.
    talqo::test::spinPast(700);
    EXPECT_EQ(clipboard.text(), kPhrase);
}

TEST_F(TerminalInsertX11Test, VteTerminalPastesWithControlShiftV)
{
    talqo::Prefs::setInsertMode(InsertMode::fast);
    ASSERT_TRUE(terminal.start("lxterminal", {}, "Lxterminal", TerminalReceiver::Focus::activeWindow));

    EXPECT_EQ(dictate(kPhrase), true);
    EXPECT_TRUE(terminal.waitForText(kPhrase)) << "received: " << terminal.text();
    EXPECT_TRUE(logged("insert: method=Ctrl+Shift+V (window class Lxterminal is a terminal)"));
    EXPECT_TRUE(logged("Ctrl+Shift+V yuborildi (down=true up=true)"));
    talqo::test::spinPast(700);
    EXPECT_EQ(clipboard.text(), kPhrase);
}
