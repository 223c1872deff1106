/*
 * Shows messages, file progress and results on a PanelOverlay and checks the widgets it builds.
 * The panel does not exist before the first show; after that the same panel is kept, and each show
 * resizes it, recentres it and puts a new kind of card in it. The tests find the parts by object
 * name inside the current panel, so they look them up after the show they are about. Sizes and
 * frames are compared in pixels, while fonts are compared as ratios to the system font.
 */
#include "ui/PanelOverlay.h"

#include "ui/OverlayCard.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTextDocumentFragment>

#include <algorithm>
#include <functional>
#include <vector>

using talqo::OverlayCard;
using talqo::PanelOverlay;

namespace {

class OverlayTest : public ::testing::Test {
protected:
    // Searches the panel as it is now, so the overlay must have been shown at least once. It gives
    // null when the current card has no child of that name and type, which some tests use to prove
    // that an earlier card is gone.
    template <class Widget = QWidget> Widget* item(const char* name) const
    {
        return overlay.panel()->findChild<Widget*>(QString::fromLatin1(name));
    }
    QLabel* label(const char* name) const { return item<QLabel>(name); }
    // A label's font size against the system font's, which the design's 13 stands for.
    double relativeSize(const char* name) const
    {
        // A design size of 14 gives 14 / 13, about 1.08, whatever the system font is, so the
        // checks also hold on a desktop with another font size.
        return label(name)->font().pointSizeF() / QApplication::font().pointSizeF();
    }
    // The message's lines as the reader sees them, emoji spans resolved.
    QStringList shownLines() const
    {
        // The lines counted here are breaks written into the text itself, not places where the
        // label would wrap. Both kinds of break end up as a newline before the split, so each
        // entry is one line.
        const QLabel* text = label("text");
        QString plain = text->textFormat() == Qt::RichText ? QTextDocumentFragment::fromHtml(text->text()).toPlainText()
                                                           : text->text();
        plain.replace(QChar::LineSeparator, QLatin1Char('\n'));
        return plain.split(QLatin1Char('\n'));
    }
    // A line break can take the place of a space, so a wrapped text equals its source only once
    // the spaces are dropped from both.
    static QString withoutSpaces(QString text) { return text.remove(QLatin1Char(' ')); }
    // Looks at direct children only, so the count is the number of cards the panel holds side by
    // side; more than one would mean that an old card was left behind.
    QList<QWidget*> cards() const
    {
        return overlay.panel()->findChildren<QWidget*>(QStringLiteral("card"), Qt::FindDirectChildrenOnly);
    }

    // Centred in the primary screen's free area, the bottom edge 140 above its bottom.
    static QPoint expectedOrigin(QSize size)
    {
        // For a free area of 1920 by 1040 at the origin and a panel of 320 by 56, x is 960 - 160 =
        // 800 and y is 1040 - 140 - 56 = 844. The two halves are divided separately, which decides
        // the rounding for odd widths.
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        return { free.x() + free.width() / 2 - size.width() / 2, free.y() + free.height() - 140 - size.height() };
    }

    // A widget's object name and the rectangle expected for it, in its parent's coordinates.
    struct Frame {
        const char* name;
        QRect geometry;
    };
    // The assertion on a missing widget leaves only this helper, so the frames after it are
    // skipped while the calling test goes on.
    void expectFrames(std::initializer_list<Frame> frames) const
    {
        for (const Frame& frame : frames) {
            const QWidget* widget = item(frame.name);
            ASSERT_NE(widget, nullptr) << frame.name;
            EXPECT_EQ(widget->geometry(), frame.geometry) << frame.name;
        }
    }

    PanelOverlay overlay;
};

TEST_F(OverlayTest, HideBeforeAnyShowCreatesNothing)
{
    // Counting the application's top-level widgets also catches a window that was created but left
    // hidden, which the null panel alone would not show.
    const int windows = QApplication::topLevelWidgets().size();
    overlay.hide();
    EXPECT_EQ(overlay.panel(), nullptr);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
}

TEST_F(OverlayTest, PanelIsAFramelessTranslucentToolWindowOnTopThatNeverTakesTheFocus)
{
    overlay.show("Yozilmoqda… (yana Ctrl+Alt+D)", true);
    QWidget* panel = overlay.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    const Qt::WindowFlags flags = panel->windowFlags();
    // The mask is needed because Qt builds the Tool type from the bits of other window types;
    // testing single bits would also match a dialog or a popup.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    for (const Qt::WindowType flag :
        { Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::WindowDoesNotAcceptFocus })
        EXPECT_TRUE(flags & flag) << flag;
    // Window flags and widget attributes are checked together because both take part in keeping
    // the focus where it is: some speak to Qt itself, others to the X11 window manager.
    for (const Qt::WidgetAttribute attribute : { Qt::WA_TranslucentBackground, Qt::WA_ShowWithoutActivating,
             Qt::WA_X11NetWmWindowTypeNotification, Qt::WA_X11DoNotAcceptFocus })
        EXPECT_TRUE(panel->testAttribute(attribute)) << attribute;
    // The default stacking leaves the panel to the window manager; the bypass belongs only to the
    // unmanaged kind tested next.
    EXPECT_FALSE(flags & Qt::X11BypassWindowManagerHint);
}

// Under XWayland the compositor would focus a managed panel.
TEST_F(OverlayTest, AnUnmanagedPanelIsLeftOutOfTheWindowManagersHands)
{
    // The stacking is chosen in the constructor, so this test needs an overlay of its own beside
    // the fixture's.
    talqo::PanelOverlay unmanaged(talqo::PanelOverlay::Stacking::unmanaged);
    unmanaged.show("Yozilmoqda… (yana Ctrl+Alt+D)", true);
    ASSERT_NE(unmanaged.panel(), nullptr);
    const Qt::WindowFlags flags = unmanaged.panel()->windowFlags();
    // On X11 this hint makes a window that the window manager neither places nor focuses. The
    // other two hints are still expected with it.
    EXPECT_TRUE(flags & Qt::X11BypassWindowManagerHint);
    EXPECT_TRUE(flags & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(unmanaged.panel()->testAttribute(Qt::WA_X11NetWmWindowTypeNotification));
}

TEST_F(OverlayTest, MessageCardShowsTheRecordingDotOrTheWritingHand)
{
    overlay.show("Yozilmoqda… (yana Ctrl+Alt+D)", true);
    // The sizes hang together: 19 above the text, 18 for one line and 19 below make 56, and the
    // icon of 26 sits at (56 - 26) / 2 = 15. The text starts at 50 and is 254 wide, which leaves
    // 16 at the right edge.
    EXPECT_EQ(overlay.panel()->size(), QSize(320, 56));
    EXPECT_EQ(overlay.panel()->pos(), expectedOrigin(QSize(320, 56)));
    // Qt geometry of the bottom-left frames in a card 56 high.
    expectFrames({
        { "card", QRect(0, 0, 320, 56) },
        { "icon", QRect(16, 15, 26, 26) },
        { "text", QRect(50, 19, 254, 18) },
    });
    EXPECT_EQ(label("icon")->text(), "🔴");
    EXPECT_EQ(label("icon")->font().families().value(0), "Noto Color Emoji");
    // The icon's design size is 20 against the system's 13, so about 1.54 times the system font.
    EXPECT_NEAR(relativeSize("icon"), 20.0 / 13, 0.01);
    EXPECT_EQ(label("icon")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(label("text")->text(), "Yozilmoqda… (yana Ctrl+Alt+D)");
    // A message without an emoji stays plain text, so nothing in it is read as markup; the next
    // test covers the message that needs a span.
    EXPECT_EQ(label("text")->textFormat(), Qt::PlainText);
    EXPECT_NEAR(relativeSize("text"), 14.0 / 13, 0.01);
    EXPECT_EQ(label("text")->font().weight(), QFont::DemiBold);

    overlay.show("Matnga o'girilmoqda…", false);
    // The flag passed to show chooses the icon: true gives the dot, false the hand. The label is
    // looked up again because the second show may have replaced the card.
    EXPECT_EQ(label("icon")->text(), "✍️");
    EXPECT_EQ(cards().size(), 1);
}

TEST_F(OverlayTest, AWarningsEmojiGetsTheEmojiFontAndItsDigitsKeepTheTextFont)
{
    overlay.show("⚠️ 2 soniyadan qisqa: 0.4 s", false);
    const QLabel* text = label("text");
    EXPECT_EQ(text->textFormat(), Qt::RichText);
    // The whole markup is compared, so the span must close right after the sign. The digits of
    // \"2\" and \"0.4\" then lie outside it and are not drawn with the emoji font.
    EXPECT_EQ(text->text(), "<span style=\"font-family:'Noto Color Emoji'\">⚠️</span> 2 soniyadan qisqa: 0.4 s");
}

// Every long message the application shows, on the lines it takes.
TEST_F(OverlayTest, LongMessagesAreShownWholeOnMoreLines)
{
    // The number of lines is an upper limit: a font that fits a text on fewer lines passes as
    // well.
    const struct {
        const char* label;
        std::string text;
        int lines;
    } rows[] = {
        { "the longest hotkey", "Yozilmoqda… (yana Ctrl+Alt+Shift+Super+Backspace)", 2 },
        { "text left on the clipboard", "Matn clipboard'da — Ctrl+V bosing", 2 },
        { "a recognition failure", "⚠️ Audio juda uzun: 37 soatdan uzun yozuvni matnga o'girib bo'lmaydi", 3 },
        { "a file failure", "⚠️ suhbat_2024.mp3: 2 soatdan katta fayl qo'llab-quvvatlanmaydi", 3 },
        { "a file name longer than a line", "⚠️ yigilish_bobomning_tugilgan_kuni.mp4: fayl bo'sh", 3 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        overlay.show(row.text, false);
        const QStringList lines = shownLines();
        EXPECT_LE(lines.size(), row.lines) << lines.join('|').toStdString();
        // Joining the lines and dropping the spaces proves that wrapping lost no character:
        // nothing was cut and no ellipsis was put in.
        EXPECT_EQ(withoutSpaces(lines.join(QString())), withoutSpaces(QString::fromStdString(row.text)));
        const QLabel* text = label("text");
        // The size hint is what the label needs for its text; held against the frame it was given,
        // it shows a cut that the text alone would not.
        EXPECT_LE(text->sizeHint().width(), text->width()) << "no line runs past the frame";
        EXPECT_LE(text->sizeHint().height(), text->height()) << "no line below the frame";
        // The card adds 19 above and 19 below the text, so a text 36 high makes a card of 74. The
        // lower limit of 56 keeps a single line on the usual card.
        const int height = text->height() + 38;
        EXPECT_EQ(overlay.panel()->size(), QSize(320, std::max(height, 56)));
        // The icon stays centred as the card grows: at 74 its top is 74 - 24 - 26 = 24. At an odd
        // height such as 75 the result is 25, so the spare pixel goes above the icon.
        expectFrames({
            { "card", QRect(0, 0, 320, height) },
            { "text", QRect(50, 19, 254, text->height()) },
            { "icon", QRect(16, height - (height - 26) / 2 - 26, 26, 26) },
        });
    }
}

TEST_F(OverlayTest, AShortcutBreaksAfterAPlusRatherThanInsideAKeysName)
{
    overlay.show("Yozilmoqda… (yana Ctrl+Alt+Shift+Super+Backspace)", true);
    const QStringList lines = shownLines();
    // Asserted rather than expected because the first and last lines are read next, which an empty
    // list does not have.
    ASSERT_EQ(lines.size(), 2);
    // The first line keeps the plus sign, so a reader sees that the combination goes on, and the
    // key's name stands whole on the second.
    EXPECT_TRUE(lines.front().endsWith('+')) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.back().endsWith("Backspace)")) << lines.join('|').toStdString();
}

TEST_F(OverlayTest, AMessageTooLongForThreeLinesLosesItsMiddleAndKeepsItsEnd)
{
    overlay.show("⚠️ 2026-12-16 oilaviy yig'ilish, bobomning tug'ilgan kuni va mehmonlar — to'liq yozuv, "
                 "ikkinchi qism.mp4: 2 soatdan katta fayl qo'llab-quvvatlanmaydi",
        false);
    const QStringList lines = shownLines();
    EXPECT_EQ(lines.size(), 3);
    // Joined with spaces so that the phrases below are still found when a line break falls between
    // two of their words.
    const QString shown = lines.join(' ');
    EXPECT_TRUE(shown.startsWith("⚠️ 2026-12-16")) << shown.toStdString();
    // The end of the message holds the reason of the failure, so the cut has to come out of the
    // long file name in the middle.
    EXPECT_TRUE(shown.endsWith("2 soatdan katta fayl qo'llab-quvvatlanmaydi")) << shown.toStdString();
    // The ellipsis character U+2026 marks the place where text was taken out.
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    const QLabel* text = label("text");
    EXPECT_LE(text->sizeHint().height(), text->height());
}

TEST_F(OverlayTest, TwoShowsInARowLeaveOnePanelResizedAndRecentredWithOnlyTheSecondCard)
{
    overlay.show("Matnga o'girilmoqda…", false);
    QWidget* first = overlay.panel();
    overlay.showProgress("suhbat.mp3", 0.25, "Dekodlanmoqda…");
    // The panel is the same object after the second show; only its size, place and content change.
    EXPECT_EQ(overlay.panel(), first);
    EXPECT_EQ(first->size(), QSize(320, 110));
    EXPECT_EQ(first->pos(), expectedOrigin(QSize(320, 110)));
    ASSERT_EQ(cards().size(), 1);
    EXPECT_EQ(cards().front()->size(), QSize(320, 110));
    EXPECT_NE(dynamic_cast<OverlayCard*>(cards().front()), nullptr);
    // The message's label must be gone as soon as showProgress returns. A card merely hidden, or
    // waiting for deletion while still a child of the panel, would be found here.
    EXPECT_EQ(item("text"), nullptr);
    EXPECT_NE(item("fileName"), nullptr);
}

TEST_F(OverlayTest, ProgressCardShowsTheFileTheBarAndTheStatus)
{
    overlay.showProgress("suhbat.mp3", 0.25, "Dekodlanmoqda…");
    // The icon and the name on the first line, the bar and the status under them, across the card.
    expectFrames({ { "card", QRect(0, 0, 320, 110) } });
    const QRect icon = item("icon")->geometry();
    const QRect name = item("fileName")->geometry();
    const QRect bar = item("bar")->geometry();
    const QRect status = item("status")->geometry();
    EXPECT_LT(icon.right(), name.left());
    // The lower of the two bottoms is used, so the bar has to clear both the icon and the name,
    // whichever of them is taller.
    EXPECT_LT(std::max(icon.bottom(), name.bottom()), bar.top());
    EXPECT_LT(bar.bottom(), status.top());
    EXPECT_EQ(bar.height(), 12);
    // The bar runs from 18 to 18 + 284 = 302, which leaves the same 18 at the right edge of a card
    // 320 wide.
    EXPECT_EQ(bar.left(), 18);
    EXPECT_EQ(bar.width(), 284);
    EXPECT_TRUE(QRect(0, 0, 320, 110).contains(status));
    EXPECT_EQ(label("icon")->text(), "📁");
    EXPECT_EQ(label("fileName")->text(), "suhbat.mp3");
    EXPECT_EQ(label("status")->text(), "Dekodlanmoqda…");
    EXPECT_NEAR(relativeSize("fileName"), 1.0, 0.01);
    EXPECT_NEAR(relativeSize("status"), 11.0 / 13, 0.01);
    EXPECT_NE(label("fileName")->palette().color(QPalette::WindowText),
        label("status")->palette().color(QPalette::WindowText))
        << "the file name in the label colour, the status in the secondary one";
    const auto* progress = item<QProgressBar>("bar");
    // Measured from the minimum, so the check does not depend on the range the bar uses: on a
    // range of 0 to 1000 a quarter is 250.
    EXPECT_EQ(progress->value() - progress->minimum(), (progress->maximum() - progress->minimum()) / 4);

    const struct {
        const char* label;
        double progress;
        double shown;
    } fractions[] = {
        { "below zero", -0.5, 0.0 },
        { "beyond one", 1.5, 1.0 },
        { "not a number", std::nan(""), 0.0 },
    };
    for (const auto& row : fractions) {
        overlay.showProgress("suhbat.mp3", row.progress, "");
        // Looked up after each call, because a show may replace the card and the bar with it.
        const auto* shown = item<QProgressBar>("bar");
        EXPECT_EQ(shown->value(), shown->minimum() + row.shown * (shown->maximum() - shown->minimum())) << row.label;
    }
}

TEST_F(OverlayTest, ALongFileNameKeepsItsBeginningAndEndAroundAnEllipsis)
{
    // Longer than the name's line, with the date at one end and the extension at the other: the
    // two parts that must stay readable.
    const std::string name = "2026-12-16 oilaviy yig'ilish, bobomning tug'ilgan kuni va mehmonlar — to'liq yozuv.mp4";
    overlay.showProgress(name, 0.5, "Matnga o'girilmoqda…");
    const QLabel* shown = label("fileName");
    const QString text = shown->text();
    EXPECT_TRUE(text.startsWith("2026-12")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("yozuv.mp4")) << text.toStdString();
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
    // Measured with the label's own font, so the shortened name with its ellipsis fits the width
    // it is drawn in.
    EXPECT_LE(shown->fontMetrics().horizontalAdvance(text), shown->width());
}

TEST_F(OverlayTest, ResultCardIsSizedByUserPerceivedCharacters)
{
    // An e followed by a combining acute accent: two code units that a reader sees as one letter.
    // Counting code units or bytes would double the width of the card.
    const QString decomposedE = QStringLiteral("e\u0301");
    // The rows agree with 8 pixels per character between 320 and 500: 41 give 328, 62 give 496,
    // and 63 would give 504 but stop at 500. Each line adds 18 to a margin of 24, so two, three
    // and four lines give 60, 78 and 96, while a single line is raised to 56. The turned comma
    // counts as a character of its own: 20 pairs and one letter make 41.
    const struct {
        const char* label;
        std::string text;
        QSize size;
    } cases[] = {
        { "empty", "", QSize(320, 56) },
        { "10 characters", std::string(10, 'a'), QSize(320, 56) },
        { "40 characters, one line", std::string(40, 'a'), QSize(320, 56) },
        { "41 characters, two lines", std::string(41, 'a'), QSize(328, 60) },
        { "62 characters", std::string(62, 'a'), QSize(496, 60) },
        { "63 characters, widest", std::string(63, 'a'), QSize(500, 60) },
        { "100 characters", std::string(100, 'a'), QSize(500, 78) },
        { "160 characters, four lines", std::string(160, 'a'), QSize(500, 96) },
        { "400 characters, still four lines", std::string(400, 'a'), QSize(500, 96) },
        { "41 letters with combining accents", decomposedE.repeated(41).toStdString(), QSize(328, 60) },
        { "41 Uzbek letters o with the turned comma", QStringLiteral("o\u02BB").repeated(20).toStdString() + "a",
            QSize(328, 60) },
        { "41 emoji with skin tones", QStringLiteral("👍🏽").repeated(41).toStdString(), QSize(328, 60) },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        overlay.showResult(row.text);
        const QSize size = row.size;
        EXPECT_EQ(overlay.panel()->size(), size);
        EXPECT_EQ(overlay.panel()->pos(), expectedOrigin(size));
        // The text begins at 42 and leaves 14 at the right, hence the 56, and has 12 above and
        // below. A card of 328 by 60 so gives it 272 by 36, two lines of 18.
        expectFrames({
            { "card", QRect(QPoint(0, 0), size) },
            { "icon", QRect(14, 10, 22, 22) },
            { "text", QRect(42, 12, size.width() - 56, size.height() - 24) },
        });
    }
}

TEST_F(OverlayTest, ResultTextWrapsByWordsAndIsCutAfterTheLinesThatFit)
{
    overlay.showResult("Salom dunyo");
    EXPECT_EQ(label("icon")->text(), "✅");
    EXPECT_EQ(label("text")->text(), "Salom dunyo");
    EXPECT_TRUE(label("text")->wordWrap());

    QString words;
    // The phrase has 26 characters, so the loop ends after 16 rounds with 416, more than the card
    // can show.
    while (words.size() < 400)
        words += QStringLiteral("bugun ob-havo juda yaxshi ");
    overlay.showResult(words.toStdString());
    const QLabel* shown = label("text");
    const QString text = shown->text();
    EXPECT_FALSE(text.isEmpty());
    EXPECT_LT(text.size(), words.size());
    // The shown text must be an untouched beginning of the source, so neither an ellipsis nor a
    // changed line break may be added to it.
    EXPECT_TRUE(words.startsWith(text));
    // The rectangle is 10000 high so that only the label's width limits the layout; the resulting
    // height is what the wrapped text really needs.
    const QRect needed = shown->fontMetrics().boundingRect(QRect(0, 0, shown->width(), 10000), Qt::TextWordWrap, text);
    EXPECT_LE(needed.height(), shown->height()) << "no half-cut line below the shown ones";
    // The lower bound guards the other side: a cut made too early would also fit the frame, but
    // would waste its lines.
    EXPECT_GE(needed.height(), 3 * shown->fontMetrics().lineSpacing()) << "the frame's lines are used";
}

TEST_F(OverlayTest, HideTakesThePanelOffTheScreenAndTheNextShowBringsItBack)
{
    overlay.showResult("salom");
    QWidget* panel = overlay.panel();
    overlay.hide();
    // Hiding keeps the panel object, so the next show brings back the same window instead of
    // creating another.
    EXPECT_EQ(overlay.panel(), panel);
    EXPECT_FALSE(panel->isVisible());
    overlay.show("Yozilmoqda… (yana Ctrl+Alt+D)", true);
    EXPECT_TRUE(panel->isVisible());
    // The result card before it had other contents, so the size must be set anew on a show that
    // follows a hide.
    EXPECT_EQ(panel->size(), QSize(320, 56));
}

// Screen readers hear what the card says: each show changes a status line's name.
std::vector<std::pair<QAccessible::Event, QObject*>> announced;

TEST_F(OverlayTest, EveryCardAnnouncesItsTextAsAStatus)
{
    // Asks Qt to deliver accessibility events; whether it really does depends on the platform,
    // which is why the activity is asked again below.
    QAccessible::setActive(true);
    // Qt takes a plain function pointer here, so the lambda cannot capture anything and has to
    // write to the list at namespace scope.
    QAccessible::installUpdateHandler(
        [](QAccessibleEvent* event) { announced.emplace_back(event->type(), event->object()); });
    const struct {
        const char* label;
        std::function<void(PanelOverlay&)> show;
        // The object name of the label that carries the status: the message and result cards use
        // their text, the progress card its line under the bar.
        const char* status;
        QString name;
    } rows[] = {
        { "message", [](PanelOverlay& shown) { shown.show("Matnga o'girilmoqda…", false); }, "text",
            "Matnga o'girilmoqda…" },
        { "progress", [](PanelOverlay& shown) { shown.showProgress("suhbat.mp3", 0.5, "Dekodlanmoqda…"); }, "status",
            "Dekodlanmoqda…" },
        { "result", [](PanelOverlay& shown) { shown.showResult("Salom dunyo"); }, "text", "Salom dunyo" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // Emptied before each row so that an event from an earlier card cannot satisfy the search
        // below.
        announced.clear();
        row.show(overlay);
        QLabel* status = label(row.status);
        ASSERT_NE(status, nullptr);
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(status);
        ASSERT_NE(reader, nullptr);
        // The role tells a screen reader that the label is a status line, and the name is the text
        // it reads out.
        EXPECT_EQ(reader->role(), QAccessible::StatusBar);
        EXPECT_EQ(reader->text(QAccessible::Name), row.name);
        // Qt hands events on only while a screen reader bridge is on, which the offscreen
        // platform never has; under X the AT-SPI test reads the status a reader is given.
        if (QAccessible::isActive()) {
            // The event must come from this very label: a name change sent for another object does
            // not count.
            const auto changed = std::find(announced.begin(), announced.end(),
                std::pair<QAccessible::Event, QObject*>(QAccessible::NameChanged, status));
            EXPECT_NE(changed, announced.end()) << "the change is sent, not only drawn";
        }
    }
    // The handler and the active state belong to the whole process, so they are put back for the
    // tests that follow.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::setActive(false);
}

} // namespace
