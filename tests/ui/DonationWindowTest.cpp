#include "ui/DonationWindow.h"

#include "FakePlatform.h"
#include "platform/fake/FakeClipboard.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using talqo::DonationWindow;
using talqo::FakeClipboard;
using talqo::Install;
using talqo::test::FakePlatform;
using namespace std::chrono_literals;

namespace {

const DonationWindow::Card kHumo { "HUMO", "9860123412341234", QColor(20, 150, 200) };
const DonationWindow::Card kVisa { "VISA", "4023567856785678", QColor(35, 45, 125) };
const DonationWindow::Card kUzcard { "UZCARD", "8600901290129012", QColor(30, 150, 100) };

class DonationWindowTest : public ::testing::Test {
protected:
    void open(std::vector<DonationWindow::Card> cards)
    {
        window = std::make_unique<DonationWindow>(std::move(cards), QStringLiteral("Ali Valiyev"));
        window->show();
    }

    template <class Widget = QWidget> Widget* item(const QString& name) const
    {
        return window->window()->findChild<Widget*>(name);
    }
    QString copyTitle(int k) const { return item<QPushButton>(QStringLiteral("copy%1").arg(k))->text(); }
    void copy(int k) { item<QPushButton>(QStringLiteral("copy%1").arg(k))->click(); }

    FakePlatform platform;
    FakeClipboard clipboard;
    Install<talqo::Clipboard> installClipboard { clipboard };
    std::unique_ptr<DonationWindow> window;
};

TEST_F(DonationWindowTest, ThreeCardsSitAtTheirFramesWithGroupedNumbers)
{
    open({ kHumo, kVisa, kUzcard });
    QWidget* shown = window->window();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), "Donat qilish");
    EXPECT_EQ(shown->size(), QSize(420, 430));

    // Qt geometry of the bottom-left frames in a content 430 high.
    const struct {
        const char* name;
        QRect frame;
    } items[] = {
        { "heading", QRect(24, 22, 372, 24) },
        { "note", QRect(24, 52, 372, 36) },
        { "badge0", QRect(24, 104, 84, 22) },
        { "network0", QRect(0, 3, 84, 16) },
        { "number0", QRect(24, 130, 220, 20) },
        { "copy0", QRect(286, 128, 110, 26) },
        { "badge1", QRect(24, 170, 84, 22) },
        { "number1", QRect(24, 196, 220, 20) },
        { "copy1", QRect(286, 194, 110, 26) },
        { "badge2", QRect(24, 236, 84, 22) },
        { "number2", QRect(24, 262, 220, 20) },
        { "copy2", QRect(286, 260, 110, 26) },
        { "separator", QRect(24, 306, 372, 1) },
        { "holderCaption", QRect(24, 320, 200, 14) },
        { "holder", QRect(24, 338, 372, 20) },
        { "close", QRect(296, 380, 100, 30) },
    };
    for (const auto& row : items) {
        const QWidget* widget = item(QString::fromLatin1(row.name));
        ASSERT_NE(widget, nullptr) << row.name;
        EXPECT_EQ(widget->geometry(), row.frame) << row.name;
    }

    const struct {
        const char* name;
        QString text;
    } texts[] = {
        { "note",
            QStringLiteral("Reklama yo'q, obuna yo'q. Agar foydali bo'lsa va imkoningiz bo'lsa, "
                           "qo'llab-quvvatlashingiz mumkin — majburiy emas.") },
        { "network0", "HUMO" },
        { "network1", "VISA" },
        { "network2", "UZCARD" },
        { "number0", "9860 1234 1234 1234" },
        { "number1", "4023 5678 5678 5678" },
        { "number2", "8600 9012 9012 9012" },
        { "holderCaption", "Karta egasi" },
        { "holder", "Ali Valiyev" },
    };
    for (const auto& row : texts)
        EXPECT_EQ(item<QLabel>(QString::fromLatin1(row.name))->text(), row.text) << row.name;
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(copyTitle(k), "Nusxalash");
    EXPECT_EQ(item<QPushButton>(QStringLiteral("close"))->text(), "Yopish");
    EXPECT_EQ(item(QStringLiteral("noCards")), nullptr);
}

TEST_F(DonationWindowTest, UnconfiguredCardsAreLeftOutAndTheRowsCloseUp)
{
    open({ kVisa });
    EXPECT_EQ(item<QLabel>(QStringLiteral("network0"))->text(), "VISA");
    EXPECT_EQ(item(QStringLiteral("copy1")), nullptr);
    EXPECT_EQ(item(QStringLiteral("separator"))->geometry(), QRect(24, 174, 372, 1));
    EXPECT_EQ(item(QStringLiteral("holderCaption"))->geometry(), QRect(24, 188, 200, 14));
    EXPECT_EQ(item(QStringLiteral("holder"))->geometry(), QRect(24, 206, 372, 20));
}

TEST_F(DonationWindowTest, WithNoCardConfiguredOneLineSaysSoAndNoNumberIsShown)
{
    open({});
    const auto* none = item<QLabel>(QStringLiteral("noCards"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->text(), "Bu versiyada donat uchun karta ko'rsatilmagan.");
    EXPECT_TRUE(window->window()->findChildren<QPushButton*>(QStringLiteral("copy0")).isEmpty());
    EXPECT_EQ(item(QStringLiteral("separator")), nullptr);
    EXPECT_EQ(item(QStringLiteral("holder")), nullptr);
    EXPECT_EQ(item<QPushButton>(QStringLiteral("close"))->geometry(), QRect(296, 380, 100, 30));
}

TEST_F(DonationWindowTest, CopyPutsOnlyTheDigitsOnTheClipboardAndRevertsAfterTheDelay)
{
    open({ kHumo, kVisa, kUzcard });
    clipboard.putImage();
    copy(1);
    EXPECT_EQ(clipboard.text(), "4023567856785678");
    EXPECT_FALSE(clipboard.holdsImage()) << "the clipboard is cleared before the number goes on it";
    EXPECT_EQ(copyTitle(0), "Nusxalash");
    EXPECT_EQ(copyTitle(1), "Nusxalandi ✓");
    EXPECT_EQ(copyTitle(2), "Nusxalash");

    platform.mainLoop.advance(1799ms);
    EXPECT_EQ(copyTitle(1), "Nusxalandi ✓");
    platform.mainLoop.advance(1ms);
    EXPECT_EQ(copyTitle(1), "Nusxalash");
}

TEST_F(DonationWindowTest, ShowRestoresEveryButtonAtOnceAndCancelsThePendingReverts)
{
    open({ kHumo, kVisa, kUzcard });
    copy(0);
    copy(0);
    copy(2);
    EXPECT_EQ(platform.mainLoop.activeTimers(), 3u);
    window->window()->close();
    EXPECT_FALSE(window->window()->isVisible());
    platform.mainLoop.advance(1000ms);

    window->show();
    EXPECT_TRUE(window->window()->isVisible());
    EXPECT_EQ(platform.mainLoop.activeTimers(), 0u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(copyTitle(k), "Nusxalash") << k;
    EXPECT_EQ(clipboard.text(), "8600901290129012");
}

TEST_F(DonationWindowTest, ReturnClosesTheWindow)
{
    open({ kHumo });
    QWidget* shown = window->window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    // Return on the focused copy button closes the window rather than copying.
    QWidget* focused = shown->focusWidget() ? shown->focusWidget() : shown;
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(clipboard.text(), std::nullopt);
    EXPECT_FALSE(shown->isVisible());
}

TEST(DonationCardNumber, IsShownInFourGroupsOfFour)
{
    EXPECT_EQ(DonationWindow::grouped(QStringLiteral("9860123456789012")), "9860 1234 5678 9012");
}

} // namespace
