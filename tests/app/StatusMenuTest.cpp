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

    StatusMenu::Actions recorded()
    {
        auto call = [this](std::string name) { return [this, name] { calls.push_back(name); }; };
        return { call("toggle"), call("openFileTranscribe"), call("openSettings"), call("openLog"), call("openAX"),
            call("openWelcome"), call("quit") };
    }
};

TEST_F(StatusMenuTest, NineEntriesWithTheirTitlesShortcutsAndActions)
{
    StatusMenu menu("Ctrl+Alt+D", recorded());
    struct Entry {
        const char* title;
        const char* shortcut;
        const char* action;
    };
    const Entry expected[] = {
        { "Diktovka  (Ctrl+Alt+D)", "", "toggle" },
        { "Fayl transkripsiyasi…", "Ctrl+O", "openFileTranscribe" },
        { "", "", nullptr },
        { "Sozlamalar…", "Ctrl+,", "openSettings" },
        { "Log faylini ochish…", "", "openLog" },
        { "Ruxsatlarni tekshirish…", "", "openAX" },
        { "Yo'riqnoma…", "", "openWelcome" },
        { "", "", nullptr },
        { "Chiqish", "Ctrl+Q", "quit" },
    };
    const QList<QAction*> actions = menu.menu().actions();
    ASSERT_EQ(actions.size(), 9);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i + 1);
        QAction* action = actions[i];
        const Entry& entry = expected[i];
        EXPECT_EQ(action->isSeparator(), entry.action == nullptr);
        EXPECT_EQ(action->text().toStdString(), entry.title);
        EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText).toStdString(), entry.shortcut);
        if (!entry.action)
            continue;
        EXPECT_TRUE(action->isShortcutVisibleInContextMenu());
        calls.clear();
        action->trigger();
        EXPECT_EQ(calls, std::vector<std::string> { entry.action });
    }
}

TEST_F(StatusMenuTest, OnlyTheDictationTitleChangesWithANewHotkey)
{
    StatusMenu menu("Ctrl+Alt+D", recorded());
    menu.setHotkeyDisplay("Shift+Super+Space");
    EXPECT_EQ(menu.menu().actions().front()->text().toStdString(), "Diktovka  (Shift+Super+Space)");
    EXPECT_EQ(menu.menu().actions()[1]->text().toStdString(), "Fayl transkripsiyasi…");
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
