#include "app/shell/StatusMenu.h"
#include "FakePlatform.h"

#include <QAction>
#include <QKeySequence>
#include <QSystemTrayIcon>
#include <gtest/gtest.h>

namespace talqo {
namespace {

struct StatusMenuTest : ::testing::Test {
    test::FakePlatform platform;
    std::vector<std::string> calls;
    std::vector<std::string> texts;
    bool keepHistory = true;
    bool pushToTalk = false;

    StatusMenu::Actions recorded()
    {
        auto call = [this](std::string name) { return [this, name] { calls.push_back(name); }; };
        return { call("toggle"), call("openFileTranscribe"), call("openSettings"), call("openLog"),
            call("checkPermissions"), call("openWelcome"), call("quit"), call("retry"), [this] { return texts; },
            [this](const std::string& text) { calls.push_back("copy " + text); }, call("clearHistory"),
            [this] { return keepHistory; },
            [this](bool on) { calls.push_back(std::string("keepHistory ") + (on ? "on" : "off")); },
            [this] { return pushToTalk; },
            [this](bool on) { calls.push_back(std::string("pushToTalk ") + (on ? "on" : "off")); } };
    }
};

std::vector<std::string> titles(const QMenu& menu)
{
    std::vector<std::string> lines;
    for (const QAction* action : menu.actions())
        lines.push_back(action->isSeparator() ? "---" : action->text().toStdString());
    return lines;
}

TEST_F(StatusMenuTest, EntriesWithTheirTitlesShortcutsAndActions)
{
    StatusMenu menu("Ctrl+Alt+D", recorded());
    struct Entry {
        const char* title;
        const char* shortcut;
        const char* action;
    };
    const Entry expected[] = {
        { "Diktovka  (Ctrl+Alt+D)", "", "toggle" },
        { "Qayta tanish", "", "retry" },
        { "Fayl transkripsiyasi…", "Ctrl+O", "openFileTranscribe" },
        { "So'nggi matnlar", "", "" },
        { "Bosib turib gapirish", "", "pushToTalk on" },
        { "", "", nullptr },
        { "Sozlamalar…", "Ctrl+,", "openSettings" },
        { "Log faylini ochish…", "", "openLog" },
        { "Ruxsatlarni tekshirish…", "", "checkPermissions" },
        { "Yo'riqnoma…", "", "openWelcome" },
        { "", "", nullptr },
        { "Chiqish", "Ctrl+Q", "quit" },
    };
    const QList<QAction*> actions = menu.menu().actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(expected)));
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
        SCOPED_TRACE(i + 1);
        QAction* action = actions[i];
        const Entry& entry = expected[i];
        EXPECT_EQ(action->isSeparator(), entry.action == nullptr);
        EXPECT_EQ(action->text().toStdString(), entry.title);
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText).toStdString(), entry.shortcut);
        if (!entry.action)
            continue;
        calls.clear();
        if (action->menu()) {
            EXPECT_EQ(action->menu(), &menu.recentMenu());
            continue;
        }
        EXPECT_TRUE(action->isShortcutVisibleInContextMenu() || action->isCheckable());
        action->trigger();
        EXPECT_EQ(calls, std::vector<std::string> { entry.action });
    }
}

TEST_F(StatusMenuTest, RetryShowsOnlyWhileTakesWaitWithTheirCount)
{
    StatusMenu menu("Ctrl+Alt+D", recorded());
    QAction* retry = menu.menu().actions()[1];
    EXPECT_FALSE(retry->isVisible());
    menu.setWaitingTakes(1);
    EXPECT_TRUE(retry->isVisible());
    EXPECT_EQ(retry->text().toStdString(), "Qayta tanish (1 ta yozuv)");
    menu.setWaitingTakes(3);
    EXPECT_EQ(retry->text().toStdString(), "Qayta tanish (3 ta yozuv)");
    menu.setWaitingTakes(0);
    EXPECT_FALSE(retry->isVisible());
}

TEST_F(StatusMenuTest, TheLatestTenTextsShortenedWithTheWholeTextInTheTooltipAndCopiedWhenChosen)
{
    for (int i = 12; i >= 1; --i)
        texts.push_back("matn " + std::to_string(i));
    texts[0] = "bir\nikki \U0001F44D\U0001F3FD " + std::string(60, 'x');
    StatusMenu menu("Ctrl+Alt+D", recorded());
    menu.refreshRecent();
    const std::vector<std::string> lines = titles(menu.recentMenu());
    ASSERT_EQ(lines.size(), 13u) << "ten texts, a separator, two entries";
    EXPECT_EQ(lines[0], "bir ikki \U0001F44D\U0001F3FD " + std::string(28, 'x') + "\u2026");
    EXPECT_EQ(lines[9], "matn 3");
    EXPECT_EQ((std::vector<std::string>(lines.begin() + 10, lines.end())),
        (std::vector<std::string> { "---", "Tarixni saqlash", "Tarixni tozalash…" }));
    QAction* first = menu.recentMenu().actions()[0];
    EXPECT_EQ(first->toolTip().toStdString(), texts[0]);
    EXPECT_TRUE(menu.recentMenu().toolTipsVisible());
    first->trigger();
    menu.recentMenu().actions()[11]->trigger();
    menu.recentMenu().actions()[12]->trigger();
    EXPECT_EQ(calls, (std::vector<std::string> { "copy " + texts[0], "keepHistory off", "clearHistory" }));
}

TEST_F(StatusMenuTest, TheSubmenuIsFilledAfreshAsItOpensAndSaysWhenThereIsNothing)
{
    keepHistory = false;
    StatusMenu menu("Ctrl+Alt+D", recorded());
    EXPECT_EQ(titles(menu.recentMenu()),
        (std::vector<std::string> { "Hali matn yo'q", "---", "Tarixni saqlash", "Tarixni tozalash…" }));
    EXPECT_FALSE(menu.recentMenu().actions()[0]->isEnabled());
    EXPECT_FALSE(menu.recentMenu().actions()[2]->isChecked());
    EXPECT_FALSE(menu.recentMenu().actions()[3]->isEnabled()) << "nothing to clear";

    texts = { "yangi" };
    keepHistory = true;
    Q_EMIT menu.recentMenu().aboutToShow();
    EXPECT_EQ(titles(menu.recentMenu()).front(), "yangi");
    EXPECT_TRUE(menu.recentMenu().actions()[2]->isChecked());
    EXPECT_TRUE(menu.recentMenu().actions()[3]->isEnabled());
    EXPECT_TRUE(calls.empty()) << "filling the switches changes no setting";
}

TEST_F(StatusMenuTest, OnlyTheDictationTitleChangesWithANewHotkey)
{
    StatusMenu menu("Ctrl+Alt+D", recorded());
    menu.setHotkeyDisplay("Shift+Super+Space");
    EXPECT_EQ(menu.menu().actions().front()->text().toStdString(), "Diktovka  (Shift+Super+Space)");
    EXPECT_EQ(menu.menu().actions()[2]->text().toStdString(), "Fayl transkripsiyasi…");
}

TEST_F(StatusMenuTest, TheTrayIconIsNeverBlankAndCarriesTheTooltip)
{
    StatusMenu menu("Ctrl+Alt+D", recorded());
    EXPECT_EQ(menu.statusItem().toolTip().toStdString(), "tovraSTT");
    EXPECT_FALSE(menu.statusItem().icon().pixmap(22, 22).isNull());
    EXPECT_EQ(menu.statusItem().contextMenu(), &menu.menu());
}

TEST_F(StatusMenuTest, WithoutATrayTheMissingTrayIsLoggedAndNothingElseChanges)
{
    StatusMenu menu("Ctrl+Alt+D", recorded());
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "the offscreen platform has no tray";
    menu.show();
    const std::string log = test::readFile(platform.home() / "tovra-stt" / "dictation.log");
    EXPECT_NE(log.find("tray: tizim trayi topilmadi"), std::string::npos) << log;
    menu.menu().actions().front()->trigger();
    EXPECT_EQ(calls, std::vector<std::string> { "toggle" });
}

} // namespace
} // namespace talqo
