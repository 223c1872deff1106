/*
 * Drives the welcome window through its widgets, looked up by object name, with the microphone
 * permission, input trust, login item and clipboard replaced by fakes. A test changes a fake, then
 * shows the window, clicks a button or advances the fake main loop, and reads back texts,
 * visibility and geometry. The window's poll runs on that loop, so a test can step through a
 * second without waiting for it. Tables of states run against a single window, so each row also
 * checks that the traces of the row before are gone.
 */
#include "ui/WelcomeWindow.h"

#include "FakePlatform.h"
#include "LayoutCheck.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeInputTrust.h"
#include "platform/fake/FakeMicrophoneAccess.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>

using talqo::FakeClipboard;
using talqo::FakeInputTrust;
using talqo::FakeMicrophoneAccess;
using talqo::Install;
using talqo::MicrophoneAuthorization;
using talqo::WelcomeWindow;
using talqo::test::FakePlatform;
using namespace std::chrono_literals;

namespace {

// The window over a fake microphone permission, input trust, login item and
// sound-settings opener.
class WelcomeWindowTest : public ::testing::Test {
protected:
    // window() is null until the first show, so a test has to call show() before it uses this. An
    // unknown name or a wrong widget type gives null, which is how a test sees that a control was
    // never built. The default type is enough for geometry, palette and visibility.
    template <class Widget = QWidget> Widget* item(const char* name) const
    {
        return window.window()->findChild<Widget*>(QString::fromLatin1(name));
    }
    // The label has to exist and be a QLabel, as the result of the lookup is used directly.
    QString text(const char* name) const { return item<QLabel>(name)->text(); }
    QString micDot() const { return text("micDot"); }
    QString inputDot() const { return text("inputDot"); }
    bool loginChecked() const { return item<QCheckBox>("loginCheck")->isChecked(); }

    // The order of the members matters: the fakes come first, then the installs that refer to
    // them, and the window last. Destruction runs backwards, so the window goes while its services
    // are still installed.
    FakePlatform platform;
    FakeMicrophoneAccess microphone;
    FakeInputTrust trust;
    Install<talqo::MicrophoneAccess> installMicrophone { microphone };
    Install<talqo::InputTrust> installTrust { trust };
    FakeClipboard clipboard;
    Install<talqo::Clipboard> installClipboard { clipboard };

    bool loginEnabled = false;
    // False plays a system that refuses the change: the hook then returns false and leaves
    // loginEnabled as it was.
    bool loginAccepts = true;
    // Holds refused requests too, since the hook records the value before it looks at
    // loginAccepts.
    std::vector<bool> loginCalls;
    int soundSettingsOpened = 0;
    // The hooks read the fixture's fields through this at each call, so a test can change the
    // login state after the window is built. Those fields are therefore declared above it.
    WelcomeWindow window { { [this] { return loginEnabled; },
                               [this](bool on) {
                                   loginCalls.push_back(on);
                                   if (loginAccepts)
                                       loginEnabled = on;
                                   return loginAccepts;
                               } },
        [this] {
            ++soundSettingsOpened;
            return true;
        } };
};

// Works in two passes over one table: the first gathers the frames of each line and checks their
// order, the second compares the texts and fonts. The window is shown twice, first to check its
// frame and then in the permission state that the table describes.
TEST_F(WelcomeWindowTest, FourteenControlsInReadingOrderWithTheirTextsAndFonts)
{
    EXPECT_EQ(window.window(), nullptr) << "nothing is built before the first show";
    window.show();
    QWidget* shown = window.window();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), "Talqo");
    EXPECT_GE(shown->width(), 460) << "the design's size is the least";
    EXPECT_GE(shown->height(), 420);
    // Equal minimum and maximum sizes are how Qt pins a window to one size.
    EXPECT_EQ(shown->minimumSize(), shown->maximumSize()) << "the user does not resize it";
    EXPECT_FALSE(shown->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(shown->windowFlags() & Qt::WindowCloseButtonHint);

    // Top to bottom, each row below the last; sizes relative to the system font (the design's 13).
    const struct {
        const char* name;
        int line;
        QString text;
        double designSize; // 0: the control's own font
        QFont::Weight weight;
    } rows[] = {
        { "icon", 0, QString(), 0, QFont::Normal },
        { "title", 1, "Xush kelibsiz!", 20, QFont::Bold },
        { "instruction", 2, "Istalgan joyda Ctrl+Alt+D bosing → o'zbekcha gapiring → matn yoziladi.", 12,
            QFont::Normal },
        { "menuHint", 3, "Sozlamalar: tizim trayidagi 🎙 ikonkani bosing.", 12, QFont::Medium },
        { "micDot", 4, "○", 16, QFont::Normal },
        { "micTitle", 4, "1. Mikrofon ruxsati", 13, QFont::DemiBold },
        { "micNote", 4, "Ovozingizni eshitish uchun.", 11, QFont::Normal },
        { "micButton", 4, "Ruxsat so'rash", 0, QFont::Normal },
        { "inputDot", 5, "○", 16, QFont::Normal },
        { "inputTitle", 5, "2. Klaviatura ruxsati", 13, QFont::DemiBold },
        { "inputNote", 5, "Tugma ish stoli ruxsat oynasini ochadi.", 11, QFont::Normal },
        { "inputButton", 5, "Ruxsat so'rash", 0, QFont::Normal },
        { "loginCheck", 6, "Kompyuter yonganda avtomatik ishga tushsin", 0, QFont::Normal },
        { "startButton", 7, "Boshladik!", 0, QFont::Normal },
    };
    // The expected glyphs and notes belong to a denied microphone and an input permission that is
    // missing but can be asked for. The fakes are set before the second show, which reads them.
    microphone.setStatus(MicrophoneAuthorization::denied);
    trust.trusted = false;
    trust.promptable = true;
    window.show();
    const double systemSize = QApplication::font().pointSizeF();
    QMap<int, QRect> lines;
    for (const auto& row : rows) {
        const QWidget* widget = item(row.name);
        ASSERT_NE(widget, nullptr) << row.name;
        // Mapped to window coordinates, because a widget's own position is relative to its parent
        // and could not be compared across containers.
        const QRect frame(widget->mapTo(shown, QPoint(0, 0)), widget->size());
        // A line not met before yields a null rectangle, and uniting that with a frame gives the
        // frame itself. Later controls of the line widen it, so the entry ends as the box around
        // the whole row.
        lines[row.line] = lines.value(row.line).united(frame);
    }
    // The loop stops one short of the end, as the last line has no next one. QRect::bottom() is
    // top + height - 1, so a row at 70 of height 30 ends at 99, and a next row starting at 100
    // passes.
    for (auto line = lines.begin(); std::next(line) != lines.end(); ++line)
        EXPECT_LE(line.value().bottom(), std::next(line).value().top()) << "line " << line.key() << " above the next";
    EXPECT_EQ(item("micButton")->x(), item("inputButton")->x()) << "the buttons in one column";
    // x + width - 1 is the last pixel column of the note: at x 40 and width 300 that is 339, so
    // the button has to start at 340 or later.
    EXPECT_GT(item("micButton")->x(), item("micNote")->x() + item("micNote")->width() - 1);
    EXPECT_TRUE(talqo::test::layoutFaults(shown).isEmpty())
        << talqo::test::layoutFaults(shown).join('\n').toStdString();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QWidget* widget = item(row.name);
        // The two casts cover the whole table: labels here, and push buttons as well as the check
        // box through QAbstractButton below. The icon is expected to have no text.
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            // Emoji come in spans of their own font; the reader sees the text.
            const QString shown = label->textFormat() == Qt::RichText
                ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                : label->text();
            EXPECT_EQ(shown, row.text);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            EXPECT_EQ(button->text(), row.text);
        }
        // A size of 0 skips the weight as well, so the weight given in such rows is not compared.
        if (row.designSize != 0) {
            // Sizes are compared as ratios, so the test holds for any system font. The title's 20
            // / 13 is about 1.54: with a 10 point system font it should be close to 15.4 points.
            EXPECT_NEAR(widget->font().pointSizeF() / systemSize, row.designSize / 13, 0.01);
            EXPECT_EQ(widget->font().weight(), row.weight);
        }
    }

    // Explanations are grey; the glyphs carry no colour of their own.
    const QColor secondary = shown->palette().color(QPalette::PlaceholderText);
    // Grey is taken from the window's own palette rather than written as a fixed colour, so the
    // check holds in a light or a dark theme.
    for (const char* name : { "instruction", "micNote", "inputNote" })
        EXPECT_EQ(item(name)->palette().color(QPalette::WindowText), secondary) << name;
    for (const char* name : { "micDot", "inputDot", "title" })
        EXPECT_EQ(item(name)->palette().color(QPalette::WindowText), shown->palette().color(QPalette::WindowText))
            << name;
}

// setHotkeyText only stores the text, and show() writes it into the instruction. The old text is
// therefore expected once more after the setter, even though the window is open.
TEST_F(WelcomeWindowTest, EachShowReadsTheCurrentHotkeyText)
{
    EXPECT_EQ(window.hotkeyText(), "Ctrl+Alt+D");
    window.show();
    window.setHotkeyText("Ctrl+Shift+K");
    EXPECT_EQ(text("instruction"), "Istalgan joyda Ctrl+Alt+D bosing → o'zbekcha gapiring → matn yoziladi.")
        << "the line changes at the next show";
    window.show();
    EXPECT_EQ(text("instruction"), "Istalgan joyda Ctrl+Shift+K bosing → o'zbekcha gapiring → matn yoziladi.");
}

TEST_F(WelcomeWindowTest, ThePollFlipsTheGlyphsWithinASecond)
{
    microphone.setStatus(MicrophoneAuthorization::denied);
    trust.trusted = false;
    window.show();
    EXPECT_EQ(micDot(), "○");
    EXPECT_EQ(inputDot(), "○");

    // Neighbouring steps must differ in at least one glyph, or the check at 999 ms would fail.
    // From ○○ at the first show the pairs run ✅○, ✅✅, ○✅, ○○.
    const struct {
        const char* label;
        MicrophoneAuthorization microphone;
        bool trusted;
        const char* micDot;
        const char* inputDot;
    } steps[] = {
        { "microphone granted", MicrophoneAuthorization::authorized, false, "✅", "○" },
        { "input trusted too", MicrophoneAuthorization::authorized, true, "✅", "✅" },
        { "restricted looks like never asked", MicrophoneAuthorization::restricted, true, "○", "✅" },
        { "not determined", MicrophoneAuthorization::notDetermined, false, "○", "○" },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.label);
        microphone.setStatus(step.microphone);
        trust.trusted = step.trusted;
        // 999 + 1 ms is exactly one period, so each step ends on a tick and the next one again has
        // a full second before it. A shorter poll period would show the new glyphs too early here.
        platform.mainLoop.advance(999ms);
        EXPECT_NE(std::make_pair(micDot(), inputDot()), std::make_pair(QString(step.micDot), QString(step.inputDot)))
            << "not before the second is up";
        platform.mainLoop.advance(1ms);
        EXPECT_EQ(micDot(), step.micDot);
        EXPECT_EQ(inputDot(), step.inputDot);
    }
}

TEST_F(WelcomeWindowTest, TwoShowsKeepOneWindowAndOnePoll)
{
    window.show();
    QWidget* first = window.window();
    window.show();
    EXPECT_EQ(window.window(), first);
    // A second show while the window is open has to keep to the running poll. A timer started by
    // each show would make this 2.
    EXPECT_EQ(platform.mainLoop.activeTimers(), 1u);
}

TEST_F(WelcomeWindowTest, ReturnPressesBoshladikWhichClosesTheWindowAndStopsThePoll)
{
    window.show();
    // The key below goes to the window and not to the button, so the window has to be active and
    // pass Return on to the button itself.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.window()));
    QTest::keyClick(window.window(), Qt::Key_Return);
    EXPECT_FALSE(window.window()->isVisible());
    EXPECT_EQ(platform.mainLoop.activeTimers(), 0u);

    // The label still shows the ✅ of the first show. Five seconds would hold five ticks of a poll
    // left running, and the first of them would turn it to ○.
    microphone.setStatus(MicrophoneAuthorization::denied);
    platform.mainLoop.advance(5s);
    EXPECT_EQ(micDot(), "✅") << "a closed window is not polled";

    window.show();
    EXPECT_TRUE(window.window()->isVisible());
    EXPECT_EQ(micDot(), "○") << "show reads the permissions at once";
    EXPECT_EQ(platform.mainLoop.activeTimers(), 1u);
}

TEST_F(WelcomeWindowTest, ClosingWithTheTitleBarHidesTheWindowAndStopsThePoll)
{
    window.show();
    EXPECT_TRUE(window.window()->close());
    EXPECT_FALSE(window.window()->isVisible());
    EXPECT_EQ(platform.mainLoop.activeTimers(), 0u);
    // click() also works on a button in a hidden window, so this closes a window that is already
    // closed. The poll must stay stopped.
    item<QPushButton>("startButton")->click();
    EXPECT_EQ(platform.mainLoop.activeTimers(), 0u);
}

// Follows the two stages of a question: the click asks, the test answers through the fake, and the
// result takes effect once the main loop runs its pending work. A refusal opens the sound
// settings, a grant does not.
TEST_F(WelcomeWindowTest, AskingForTheMicrophoneLooksAgainAndOpensTheSoundSettingsWhenUnreachable)
{
    microphone.setStatus(MicrophoneAuthorization::denied);
    window.show();

    item<QPushButton>("micButton")->click();
    ASSERT_TRUE(microphone.asked());
    microphone.answer(false);
    EXPECT_EQ(soundSettingsOpened, 0) << "the answer hops to the main loop first";
    platform.mainLoop.runPending();
    EXPECT_EQ(micDot(), "○");
    EXPECT_EQ(soundSettingsOpened, 1);

    // The same button can ask again after a refusal, and this second question gets its own answer.
    item<QPushButton>("micButton")->click();
    microphone.answer(true);
    // Only pending work is run and the clock is not advanced, so the new glyph comes from the
    // answer itself.
    platform.mainLoop.runPending();
    EXPECT_EQ(micDot(), "✅") << "no waiting for the poll";
    // Still the 1 from the refusal above: the granted answer added nothing.
    EXPECT_EQ(soundSettingsOpened, 1);
}

TEST_F(WelcomeWindowTest, AnAnswerAfterTheWindowIsGoneIsDropped)
{
    // Held by pointer so that the test can destroy it between the question and the answer. Its
    // opener raises the fixture's counter, which outlives it and shows whether a late answer got
    // through.
    auto shortLived = std::make_unique<WelcomeWindow>(
        talqo::LoginItemHooks { [] { return false; }, [](bool) { return true; } }, [this] {
            ++soundSettingsOpened;
            return true;
        });
    shortLived->show();
    shortLived->window()->findChild<QPushButton*>(QStringLiteral("micButton"))->click();
    shortLived.reset();
    // The fixture's own window is never shown in this test, so a timer left over here could only
    // come from the destroyed one.
    EXPECT_EQ(platform.mainLoop.activeTimers(), 0u) << "the poll ends with the window";
    // The answer arrives with its window already destroyed. Running the pending work afterwards
    // gives a queued reaction its chance to open the sound settings, so the 0 below means
    // something.
    microphone.answer(false);
    platform.mainLoop.runPending();
    EXPECT_EQ(soundSettingsOpened, 0);
}

TEST_F(WelcomeWindowTest, TheInputButtonAsksAndLooksAgainAtOnce)
{
    trust.trusted = false;
    trust.promptable = true;
    window.show();
    // Changed between the show and the click with no time passing, so the ✅ must come from the
    // click's own look at the permission.
    trust.trusted = true;
    item<QPushButton>("inputButton")->click();
    EXPECT_EQ(trust.prompts, 1);
    EXPECT_EQ(inputDot(), "✅");
    EXPECT_EQ(soundSettingsOpened, 0);
}

// X11 and wlroots sessions have nothing to grant: the row only tells
// whether keys reach other windows, its note using the button's room. A
// desktop portal asks for the keyboard, and the row is that question.
TEST_F(WelcomeWindowTest, TheInputRowOffersItsButtonOnlyWhereTheSessionCanAsk)
{
    const QString title = QStringLiteral("2. Boshqa oynalarga yozish");
    const QString consentTitle = QStringLiteral("2. Klaviatura ruxsati");
    const QString note = QStringLiteral("Matnni faol oynaga yozish uchun (Ctrl+V).");
    const QString consent = QStringLiteral("Tugma ish stoli ruxsat oynasini ochadi.");
    const QString unavailable = QStringLiteral("Bu seansda ishlamaydi — matn clipboard'da qoladi.");
    // The title and the button follow promptable alone. The note follows trusted only where
    // nothing can be asked: false and false gives the note about the clipboard, while both portal
    // rows keep the consent note. The dot follows trusted in all four.
    const struct {
        const char* label;
        bool trusted;
        bool promptable;
        const char* dot;
        QString title;
        QString note;
        bool button;
    } rows[] = {
        { "X11 with XTEST", true, false, "✅", title, note, false },
        { "no way to send keys", false, false, "○", title, unavailable, false },
        { "a portal, not yet granted", false, true, "○", consentTitle, consent, true },
        { "a portal, granted", true, true, "✅", consentTitle, consent, true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        trust.trusted = row.trusted;
        trust.promptable = row.promptable;
        // The window stays open between rows, so this show has to bring back a button that the row
        // before had hidden, and change the title and note with it.
        window.show();
        EXPECT_EQ(inputDot(), row.dot);
        EXPECT_EQ(text("inputTitle"), row.title);
        EXPECT_EQ(text("inputNote"), row.note);
        EXPECT_EQ(item("inputButton")->isVisible(), row.button);
        const QLabel* shown = item<QLabel>("inputNote");
        // heightForWidth() is the height the wrapped text needs at the label's present width. More
        // than the label's real height would mean that the last line is cut off.
        EXPECT_LE(shown->heightForWidth(shown->width()), shown->height()) << "the note is whole";
        // A screen reader hears the glyph as words.
        EXPECT_EQ(item("inputDot")->accessibleName(),
            row.title + (row.trusted ? QStringLiteral(": berilgan") : QStringLiteral(": berilmagan")));
    }
}

TEST_F(WelcomeWindowTest, TheLoginBoxShowsTheRealStateAndSpringsBackWhenRefused)
{
    // An accepted click ends on the opposite of the starting state and a refused one on the
    // starting state itself: enabled with a refusal goes from checked to unchecked and back to
    // checked.
    const struct {
        const char* label;
        bool enabled;
        bool accepts;
        bool checkedAfterClick;
    } rows[] = {
        { "switching on", false, true, true },
        { "switching off", true, true, false },
        { "switching on refused", false, false, false },
        { "switching off refused", true, false, true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        loginEnabled = row.enabled;
        loginAccepts = row.accepts;
        // The rows share one fixture, so without this the calls of earlier rows would be counted
        // again.
        loginCalls.clear();
        window.show();
        EXPECT_EQ(loginChecked(), row.enabled);
        item<QCheckBox>("loginCheck")->click();
        // Exactly one request, for the opposite of the state shown. Setting the box back after a
        // refusal must not call the hook a second time.
        EXPECT_EQ(loginCalls, std::vector<bool> { !row.enabled });
        EXPECT_EQ(loginChecked(), row.checkedAfterClick);
    }
}

TEST_F(WelcomeWindowTest, UnderWaylandABlockBelowTheRowsShowsTheShortcutCommand)
{
    window.show();
    EXPECT_EQ(item("waylandBlock"), nullptr) << "nothing of it on X11";
    // The frame, size and foot margin without the block are taken first, as the reference for the
    // window with the block and for the window after the block is hidden again.
    const QRect loginFrame = item("loginCheck")->geometry();
    const QSize plainSize = window.window()->size();
    // bottom() is the button's last pixel row, hence the extra 1. In a window 420 high with a
    // button from 370 to 399, the margin is 420 - 399 - 1 = 20.
    const int footMargin = plainSize.height() - item("startButton")->geometry().bottom() - 1;

    // Long enough to wrap in any font: the field grows instead of cutting it.
    const std::string command = "'/home/foydalanuvchi/Ilovalar/Talqo ilovasi/versiya 1.0/bin/talqo' --toggle";
    // The command takes effect at the next show, which also builds the block, since the lookup
    // above still found none.
    window.setWaylandShortcut(command);
    window.show();
    const QWidget* block = item("waylandBlock");
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->isVisible());
    EXPECT_EQ(text("waylandTitle"), "Wayland seansi");
    EXPECT_EQ(text("waylandNote"),
        "Wayland seansida diktovka tugmasi faqat X11 oynalari faol bo'lganda ishlaydi. Istalgan joyda diktovka "
        "qilish uchun quyidagi buyruqni ish stolining klaviatura sozlamalarida qisqa tugmaga biriktiring.\n"
        "GNOME/KDE: Sozlamalar → Klaviatura → Maxsus qisqa tugmalar.");
    const auto* field = item<QLabel>("waylandCommand");
    EXPECT_EQ(field->text().toStdString(), command);
    EXPECT_TRUE(field->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_GE(field->height(), field->heightForWidth(field->width()));

    // The rows stay where they were; the window grows and Boshladik! stays at its foot, under the block.
    const QWidget* shown = window.window();
    const QRect start = item("startButton")->geometry();
    EXPECT_EQ(item("loginCheck")->geometry(), loginFrame);
    EXPECT_GT(block->geometry().top(), loginFrame.bottom());
    EXPECT_GT(start.top(), block->geometry().bottom());
    EXPECT_GT(shown->height(), 420);
    EXPECT_EQ(shown->height() - start.bottom() - 1, footMargin) << "the button at the foot";
    // A direct child's geometry is in the block's coordinates, and rect() is the block's own area
    // starting at 0, 0, so the two can be compared without mapping.
    for (const QWidget* child : block->findChildren<QWidget*>())
        EXPECT_TRUE(block->rect().contains(child->geometry())) << child->objectName().toStdString();

    // Taking the command away hides the block but must not delete it: the pointer found earlier is
    // used again below.
    window.setWaylandShortcut(std::nullopt);
    window.show();
    EXPECT_FALSE(block->isVisible());
    // The window has to give back all the height it gained, although its size is fixed each time.
    EXPECT_EQ(shown->size(), plainSize);
    EXPECT_EQ(plainSize.height() - item("startButton")->geometry().bottom() - 1, footMargin);
}

TEST_F(WelcomeWindowTest, WhereTheDesktopBindsTheHotkeyTheBlockSaysWhichKeysWorkAndFollowsItsAnswer)
{
    // Three kinds of answer are told apart: no value means an X11 grab, an empty string means that
    // the desktop has bound nothing so far, and any other text names the keys it bound.
    std::optional<std::string> desktop;
    window.setHotkeyText("Ctrl+Alt+D");
    window.setWaylandShortcut("talqo --toggle");
    // The window calls this back on its own, so changing the variable is enough to play a new
    // answer from the desktop.
    window.setDesktopHotkey([&desktop] { return desktop; });
    const QString bindCommand = "Istalgan joyda diktovka qilish uchun quyidagi buyruqni ish stolining klaviatura "
                                "sozlamalarida qisqa tugmaga biriktiring.\nGNOME/KDE: Sozlamalar → Klaviatura → "
                                "Maxsus qisqa tugmalar.";
    const struct {
        const char* label;
        std::optional<std::string> desktop;
        QString note;
        bool command;
        // The keys expected in the instruction. They are the desktop's own where it names some,
        // such as Meta+D, and otherwise the text given to setHotkeyText.
        const char* keys;
    } steps[] = {
        { "the desktop is still asked", std::string(), "Ish stoli diktovka tugmasini biriktirmadi. " + bindCommand,
            true, "Ctrl+Alt+D" },
        { "bound as asked", std::string("Ctrl+Alt+D"),
            "Ish stoli diktovka tugmasini (Ctrl+Alt+D) biriktirdi: u har qanday oynada ishlaydi. Uni ish stolining "
            "qisqa tugmalar sozlamalarida o'zgartirish mumkin.",
            false, "Ctrl+Alt+D" },
        { "changed in the desktop's settings", std::string("Meta+D"),
            "Ish stoli diktovka tugmasini (Meta+D) biriktirdi: u har qanday oynada ishlaydi. Uni ish stolining qisqa "
            "tugmalar sozlamalarida o'zgartirish mumkin.",
            false, "Meta+D" },
        { "an X11 grab", std::nullopt,
            "Wayland seansida diktovka tugmasi faqat X11 oynalari faol bo'lganda ishlaydi. " + bindCommand, true,
            "Ctrl+Alt+D" },
    };
    // The same answer as in the first step, so that step checks that a poll without news leaves
    // the block as it is.
    desktop = std::string();
    window.show();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.label);
        desktop = step.desktop;
        // The desktop answers while the window is open: the poll follows it.
        platform.mainLoop.advance(1000ms);
        EXPECT_EQ(text("waylandNote"), step.note);
        EXPECT_EQ(item("waylandCommand")->isVisible(), step.command);
        EXPECT_EQ(item("waylandCopy")->isVisible(), step.command);
        EXPECT_TRUE(text("instruction").contains(QString::fromLatin1(step.keys))) << text("instruction").toStdString();
        const QWidget* block = item("waylandBlock");
        for (const QWidget* child : block->findChildren<QWidget*>()) {
            // The command and its button are hidden once the desktop has bound the keys. A layout
            // passes over hidden widgets, so their old geometry may lie outside the smaller block.
            if (child->isVisible()) {
                EXPECT_TRUE(block->rect().contains(child->geometry())) << child->objectName().toStdString();
            }
        }
        // The block changes its height with the note and the command, and the button has to stay
        // below it after each poll.
        EXPECT_GT(item("startButton")->geometry().top(), block->geometry().bottom());
    }
}

TEST_F(WelcomeWindowTest, TheCopyButtonPutsTheExactCommandOnTheClipboard)
{
    window.setWaylandShortcut("talqo --toggle");
    window.show();
    auto* copy = item<QPushButton>("waylandCopy");
    EXPECT_EQ(copy->text(), "Nusxalash");
    copy->click();
    EXPECT_EQ(clipboard.text(), "talqo --toggle");
    EXPECT_EQ(copy->text(), "Nusxalandi ✓");
    // The button's own text has to be back within 1800 ms. That stretch also holds a tick of the
    // one-second poll, which must not disturb it.
    platform.mainLoop.advance(1800ms);
    EXPECT_EQ(copy->text(), "Nusxalash");
}

} // namespace
