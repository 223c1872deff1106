/*
 * Drives the donation window through its widgets, found by object name, with a fake platform and a
 * fake clipboard behind it. The tests check the order and text of the rows, the line shown when
 * there are no cards, what a copy button puts on the clipboard, and when its title goes back. Time
 * for the pending reverts is moved by hand through platform.mainLoop, so no test waits out the
 * delay. A test calls open() first, and the other helpers then work on that window.
 */
#include "ui/DonationWindow.h"

#include "FakePlatform.h"
#include "LayoutCheck.h"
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

// The numbers are stored without spaces, which lets the tests tell the copied digits from the
// grouped text on the labels.
const DonationWindow::Card kHumo { "HUMO", "9860123412341234", QColor(20, 150, 200) };
const DonationWindow::Card kVisa { "VISA", "4023567856785678", QColor(35, 45, 125) };
const DonationWindow::Card kUzcard { "UZCARD", "8600901290129012", QColor(30, 150, 100) };

// The order of the members matters, since they are destroyed in reverse: the window goes first,
// while the clipboard and the platform it uses still exist. installClipboard refers to clipboard
// and so has to come after it.
class DonationWindowTest : public ::testing::Test {
protected:
    void open(std::vector<DonationWindow::Card> cards)
    {
        window = std::make_unique<DonationWindow>(std::move(cards), QStringLiteral("Ali Valiyev"));
        window->show();
    }

    // Returns null when no child has that name or when it has another type; copyTitle and copy use
    // the result unchecked, so they need an index that has a row.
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

TEST_F(DonationWindowTest, ThreeCardsInRowsWithGroupedNumbers)
{
    open({ kHumo, kVisa, kUzcard });
    QWidget* shown = window->window();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), "Donat qilish");
    EXPECT_GE(shown->width(), 420) << "the design's size is the least";
    EXPECT_GE(shown->height(), 430);

    // Top to bottom: each card's badge above its number, its copy button beside both.
    const char* const order[] = { "heading", "note", "badge0", "number0", "badge1", "number1", "badge2", "number2",
        "separator", "holderCaption", "holder", "close" };
    // Compares each neighbouring pair, so a widget that moves up or down fails next to the one it
    // passed. geometry() is relative to the parent, so the numbers compare only while the named
    // widgets share one.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        const QWidget* above = item(QString::fromLatin1(order[i]));
        const QWidget* below = item(QString::fromLatin1(order[i + 1]));
        ASSERT_NE(above, nullptr) << order[i];
        ASSERT_NE(below, nullptr) << order[i + 1];
        EXPECT_LE(above->geometry().bottom(), below->geometry().top()) << order[i] << " above " << order[i + 1];
    }
    for (int k = 0; k < 3; ++k) {
        // The button must lie wholly to the right of the number, and their vertical ranges must
        // meet, which puts them on the same row without demanding equal heights.
        const QRect copy = item(QStringLiteral("copy%1").arg(k))->geometry();
        const QRect number = item(QStringLiteral("number%1").arg(k))->geometry();
        EXPECT_GT(copy.left(), number.right()) << k;
        EXPECT_GE(copy.bottom(), number.top()) << k;
        EXPECT_LE(copy.top(), number.bottom()) << k;
    }
    // The streamed part is evaluated only on failure, so the second layout pass costs nothing when
    // the test passes.
    EXPECT_TRUE(talqo::test::layoutFaults(shown).isEmpty())
        << talqo::test::layoutFaults(shown).join('\n').toStdString();

    // The index in an object name is the card's place in the list given to open(), not a fixed
    // number for a network.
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
    // Three buttons alike to the eye; a screen reader says whose number each copies.
    EXPECT_EQ(item(QStringLiteral("copy1"))->accessibleName(), "VISA karta raqamini nusxalash");
    EXPECT_EQ(item<QPushButton>(QStringLiteral("close"))->text(), "Yopish");
    EXPECT_EQ(item(QStringLiteral("noCards")), nullptr);
}

TEST_F(DonationWindowTest, UnconfiguredCardsAreLeftOutAndTheRowsCloseUp)
{
    open({ kVisa });
    // The only card takes index 0, although it had index 1 among three cards.
    EXPECT_EQ(item<QLabel>(QStringLiteral("network0"))->text(), "VISA");
    EXPECT_EQ(item(QStringLiteral("copy1")), nullptr);
    // The holder follows the one row at once.
    EXPECT_LT(
        item(QStringLiteral("separator"))->geometry().top(), item(QStringLiteral("number0"))->geometry().bottom() + 40);
    EXPECT_LT(
        item(QStringLiteral("number0"))->geometry().bottom(), item(QStringLiteral("separator"))->geometry().top());
    EXPECT_LT(
        item(QStringLiteral("holderCaption"))->geometry().bottom(), item(QStringLiteral("holder"))->geometry().top());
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
    const QWidget* close = item(QStringLiteral("close"));
    // x() plus width() is the first column past the button, which leaves a margin of 24 px: in a
    // window 420 px wide it would be 396.
    EXPECT_EQ(close->x() + close->width(), window->window()->width() - 24) << "at the right edge";
}

TEST_F(DonationWindowTest, CopyPutsOnlyTheDigitsOnTheClipboardAndRevertsAfterTheDelay)
{
    open({ kHumo, kVisa, kUzcard });
    // Puts something other than text on the clipboard first, so that the check below can show it
    // is gone after the copy.
    clipboard.putImage();
    copy(1);
    EXPECT_EQ(clipboard.text(), "4023567856785678");
    EXPECT_FALSE(clipboard.holdsImage()) << "the clipboard is cleared before the number goes on it";
    EXPECT_EQ(copyTitle(0), "Nusxalash");
    EXPECT_EQ(copyTitle(1), "Nusxalandi ✓");
    EXPECT_EQ(copyTitle(2), "Nusxalash");

    // The two steps pin the delay at exactly 1800 ms: the title still stands at 1799 and is back
    // one millisecond later.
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
    // Two clicks on button 0 and one on button 2 leave three timers: a second click adds its own
    // and does not replace the first.
    EXPECT_EQ(platform.mainLoop.activeTimers(), 3u);
    window->window()->close();
    EXPECT_FALSE(window->window()->isVisible());
    // 1000 ms is short of the 1800 ms delay, so the reverts are still pending when show() is
    // called, and the zero count afterwards means that show() cancelled them.
    platform.mainLoop.advance(1000ms);

    window->show();
    EXPECT_TRUE(window->window()->isVisible());
    EXPECT_EQ(platform.mainLoop.activeTimers(), 0u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(copyTitle(k), "Nusxalash") << k;
    // Only the titles are reset; the number copied last stays on the clipboard.
    EXPECT_EQ(clipboard.text(), "8600901290129012");
}

TEST_F(DonationWindowTest, ReturnClosesTheWindow)
{
    open({ kHumo });
    QWidget* shown = window->window();
    // Focus and key handling depend on the window being active, so the test stops here if it never
    // becomes so.
    ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    // Return on the focused copy button closes the window rather than copying.
    QWidget* focused = shown->focusWidget() ? shown->focusWidget() : shown;
    QTest::keyClick(focused, Qt::Key_Return);
    // Nothing was put on the fake clipboard in this test, so a value here would mean that Return
    // had pressed the copy button.
    EXPECT_EQ(clipboard.text(), std::nullopt);
    EXPECT_FALSE(shown->isVisible());
}

TEST(DonationCardNumber, IsShownInFourGroupsOfFour)
{
    EXPECT_EQ(DonationWindow::grouped(QStringLiteral("9860123456789012")), "9860 1234 5678 9012");
}

} // namespace
