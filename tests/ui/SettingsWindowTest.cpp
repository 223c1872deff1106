/*
 * Drives a SettingsWindow against fake audio devices, a fake hotkey registrar and a fake key
 * capture, and reads the outcome from its widgets, the stored settings, the log and the recorded
 * hook calls. The window is built at the first show, and each show fills the controls again from
 * the stored state. Edits stay in the controls until Save writes them; Cancel or closing drops
 * them. The microphones are listed on a worker and arrive through the main loop, so tests that
 * need them open the window with showListed, while the others call show directly.
 */
#include "ui/SettingsWindow.h"

#include "FakePlatform.h"
#include "LayoutCheck.h"
#include "hotkey/HotKey.h"
#include "model/ModelStore.h"
#include "platform/fake/FakeAudioHardware.h"
#include "platform/fake/FakeHotKeyRegistrar.h"
#include "platform/fake/FakeKeyCapture.h"
#include "recognition/PrefsSpeechDetection.h"
#include "ui/DonationWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>

using talqo::FakeAudioHardware;
using talqo::FakeHotKeyRegistrar;
using talqo::HotKeyConfig;
using talqo::Install;
using talqo::SettingsWindow;
using talqo::test::FakePlatform;
namespace fs = std::filesystem;
namespace Mod = talqo::KeyModifier;
using talqo::AudioDeviceKind;

namespace {

const QColor kRed(255, 59, 48);
const QColor kOrange(255, 149, 0);
const QString kHint = QStringLiteral("Kamida bitta modifikator (Ctrl, Alt, Shift, Super) kerak.");
const QString kRecordingHint
    = QStringLiteral("Kamida bitta modifikator (Ctrl, Alt, Shift, Super) + tugma. Bekor qilish: Esc");
// Shown after a key without a modifier; it differs from the resting hint only in its last
// character, so the tests check the red colour as well.
const QString kRefusedHint = QStringLiteral("Kamida bitta modifikator (Ctrl, Alt, Shift, Super) kerak!");
const QString kBluetoothWarning
    = QStringLiteral("Bluetooth mikrofon: ovoz sifati past bo'ladi va matn xato chiqishi mumkin. "
                     "Iloji bo'lsa ichki yoki simli mikrofonni tanlang.");
// Compared as a whole line, so that the tests can count how often the fallback was reported.
const std::string kNotFoundLine = "[tovra] sozlamalar: saqlangan mikrofon topilmadi, standartga qaytildi";

// Control-Shift-K, the hotkey in force when a test starts.
const HotKeyConfig kSaved { 0x6b, Mod::control | Mod::shift, "K" };

// A key press as it reaches the window: the key, its modifiers, the X
// keysym (which the fake key capture stores) and the text Qt gives it.
struct Press {
    // The key in Qt's numbering, which does not tell x from X; the keysym below does, with 0x78
    // for the small letter and 0x58 for the capital.
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 keysym;
    QString text;
};

// The X state of Qt's modifiers, as xcb reports it beside them.
quint32 xState(Qt::KeyboardModifiers modifiers)
{
    // Each modifier adds its own bit, and other Qt modifiers, such as the keypad's, are left out.
    // Control with Shift, as in kSaved, appears as 0x5 in the calls the fake registrar records.
    quint32 state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= Mod::shift;
    if (modifiers & Qt::ControlModifier)
        state |= Mod::control;
    if (modifiers & Qt::AltModifier)
        state |= Mod::alt;
    if (modifiers & Qt::MetaModifier)
        state |= Mod::super;
    return state;
}

const Press kEscape { Qt::Key_Escape, Qt::NoModifier, 0xff1b, QStringLiteral("\x1b") };
// Escape with modifiers would otherwise satisfy the rule for a hotkey, so it is kept as a case of
// its own: it has to cancel as well.
const Press kControlOptionEscape { Qt::Key_Escape, Qt::ControlModifier | Qt::AltModifier, 0xff1b,
    QStringLiteral("\x1b") };
const Press kX { Qt::Key_X, Qt::NoModifier, 0x78, QStringLiteral("x") };
const Press kShiftX { Qt::Key_X, Qt::ShiftModifier, 0x58, QStringLiteral("X") };
// With Control held, the text is the control character 0x18 and not a letter, so the title
// \"Ctrl+Alt+X\" cannot be taken from the text.
const Press kControlOptionX { Qt::Key_X, Qt::ControlModifier | Qt::AltModifier, 0x78, QStringLiteral("\x18") };
const Press kCommandDelete { Qt::Key_Backspace, Qt::MetaModifier, 0xff08, QStringLiteral("\b") };
// Return is also the key that saves, so this press shows which of the two meanings wins during a
// recording.
const Press kControlReturn { Qt::Key_Return, Qt::ControlModifier, 0xff0d, QStringLiteral("\r") };
// The press of Control itself arrives with the Control modifier set. It must not be taken for a
// combination, since no other key has been pressed yet.
const Press kControlAlone { Qt::Key_Control, Qt::ControlModifier, 0xffe3, QString() };

// The devices as a sound server lists them when it answers only once the
// test lets it, as a slow or hung server would.
class HeldHardware final : public talqo::AudioHardware {
public:
    // Keeps a reference only, so the wrapped devices must outlive this object.
    explicit HeldHardware(talqo::AudioHardware& devices)
        : m_devices(devices)
    {
    }

    // The only call that waits; the others pass straight through. One blocked call is enough to
    // hold back a listing that asks for the default device.
    std::optional<talqo::AudioDeviceId> defaultInputDevice() override
    {
        std::unique_lock lock(m_mutex);
        // The condition is tested before and after each wait, so a release that came first is not
        // missed and a spurious wake-up does not let the call go on.
        m_released.wait(lock, [this] { return m_open; });
        return m_devices.defaultInputDevice();
    }
    std::vector<talqo::AudioDeviceId> devices() override { return m_devices.devices(); }
    std::optional<std::vector<std::uint32_t>> inputStreamChannels(talqo::AudioDeviceId device) override
    {
        return m_devices.inputStreamChannels(device);
    }
    std::optional<std::string> uid(talqo::AudioDeviceId device) override { return m_devices.uid(device); }
    std::optional<std::string> name(talqo::AudioDeviceId device) override { return m_devices.name(device); }
    std::optional<AudioDeviceKind> kind(talqo::AudioDeviceId device) override { return m_devices.kind(device); }

    // Opens the gate for good: later calls pass without waiting, and a second release changes
    // nothing. A test may therefore release it and leave the fixture's destructor to do so again.
    void release()
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, so a waiting thread cannot test the flag, find it closed and then
        // miss the notification.
        m_open = true;
        m_released.notify_all();
    }

private:
    talqo::AudioHardware& m_devices;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_open = false;
};

class SettingsWindowTest : public ::testing::Test {
protected:
    SettingsWindowTest()
    {
        // Each device has its number, the channels of its input streams, its stored identifier,
        // its shown name and its kind. The popup puts the system default first, so here the device
        // numbers 1 to 3 are also the popup's indexes.
        hardware.devicesInOrder = {
            { 1, std::vector<std::uint32_t> { 2 }, "alsa_input.pci-builtin", "Built-in Audio",
                AudioDeviceKind::builtIn },
            { 2, std::vector<std::uint32_t> { 1 }, "bluez_input.headset", "Naushnik", AudioDeviceKind::bluetooth },
            { 3, std::vector<std::uint32_t> { 1 }, "alsa_input.usb-mic", "USB Mic", AudioDeviceKind::usb },
        };
        hardware.defaultInput = 1;
        // Stands in for the application: it records the saved hotkey and hands it back through
        // update, without which the next show would still display the old one.
        window.setOnSave([this](const HotKeyConfig& hotkey) {
            saves.push_back(hotkey.displayString());
            window.update(hotkey);
        });
    }

    // A listing the test holds must end before the window waits for it.
    ~SettingsWindowTest() override { held.release(); }

    // Shows the window and lets the device list, asked on a worker, arrive.
    void showListed()
    {
        window.show();
        // The popup is enabled when the list has arrived, so that is what the loop waits for. A
        // timeout leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(platform.mainLoop.waitUntil([this] { return micPopup()->isEnabled(); }));
    }

    // Needs a window that has been shown at least once, since there is none to search before that.
    // It gives null when no such child was built, as for a button whose hooks are absent.
    template <class Widget = QWidget> Widget* item(const char* name) const
    {
        return window.window()->findChild<Widget*>(QString::fromLatin1(name));
    }
    QString buttonTitle() const { return item<QPushButton>("hotkeyButton")->text(); }
    QString hint() const { return item<QLabel>("hintLabel")->text(); }
    QColor hintColor() const { return item<QLabel>("hintLabel")->palette().color(QPalette::WindowText); }
    QString warning() const { return item<QLabel>("micWarning")->text(); }
    QColor warningColor() const { return item<QLabel>("micWarning")->palette().color(QPalette::WindowText); }
    // The subdued colour of notes and hints is the palette's placeholder colour, read from the
    // window so that it follows the theme in use.
    QColor secondary() const { return window.window()->palette().color(QPalette::PlaceholderText); }
    QComboBox* micPopup() const { return item<QComboBox>("micPopup"); }
    QComboBox* modePopup() const { return item<QComboBox>("modePopup"); }
    QCheckBox* autoStart() const { return item<QCheckBox>("autoStartCheck"); }
    // Qt ignores a click on a disabled button, so a test that depends on the effect also has to
    // know that the button is enabled.
    void click(const char* name) { item<QPushButton>(name)->click(); }

    // Delivered as the platform delivers it: the shortcut check first, then
    // the press to the focused widget.
    void press(const Press& key)
    {
        // Without a focused child the press goes to the window itself, as after a close, when the
        // test checks that nothing is recorded any more.
        QWidget* target = window.window()->focusWidget() ? window.window()->focusWidget() : window.window();
        QKeyEvent shortcutCheck(
            QEvent::ShortcutOverride, key.key, key.modifiers, 0, key.keysym, xState(key.modifiers), key.text);
        // A new event counts as accepted, so it is cleared first: the receiver then has to claim
        // the key on its own account.
        shortcutCheck.setAccepted(false);
        QApplication::sendEvent(target, &shortcutCheck);
        QKeyEvent event(QEvent::KeyPress, key.key, key.modifiers, 0, key.keysym, xState(key.modifiers), key.text);
        // Sent and not posted, so the title, the hint and the recording state can be read as soon
        // as this returns.
        QApplication::sendEvent(target, &event);
    }

    int logged(const std::string& line) const
    {
        // Only whole, equal lines are counted, which lets a test tell \"once\" from \"once per
        // opening\".
        const std::vector<std::string> lines = platform.systemLog.lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // The order of the members matters. They are built from top to bottom and destroyed in
    // reverse, so the window, declared last, goes first, while the devices, the registrar and the
    // values its hooks refer to still exist.
    FakePlatform platform;
    FakeAudioHardware hardware;
    Install<talqo::AudioHardware> installHardware { hardware };
    // Wraps the same devices but is not installed here; only the test of a slow sound server puts
    // it in place.
    HeldHardware held { hardware };
    FakeHotKeyRegistrar registrar;
    Install<talqo::HotKeyRegistrar> installRegistrar { registrar };
    talqo::FakeKeyCapture keyCapture;
    Install<talqo::KeyCapture> installKeyCapture { keyCapture };
    talqo::HotKey hotkey;

    // The state of the pretended login item, changed only by the hook below, as a desktop would
    // hold it outside the window.
    bool loginEnabled = false;
    // When false, the hook refuses the change, leaves the state as it was and returns false.
    bool loginAccepts = true;
    std::vector<bool> loginCalls;
    std::vector<QWidget*> alerts;
    std::vector<std::string> saves;
    std::vector<std::string> downloads;
    std::vector<std::string> deleteQuestions;
    bool deleteAnswer = true;
    bool recognising = false;
    // The hooks are filled by position: reading and setting the login item, the hotkey, the
    // refusal alert, the download, the question before deleting, the state of recognition and the
    // catalogue. A hook added in between moves the ones after it.
    SettingsWindow window { kSaved,
        { { [this] { return loginEnabled; },
              [this](bool on) {
                  // Recorded before the decision, so a refused change is counted as a call too.
                  loginCalls.push_back(on);
                  if (loginAccepts)
                      loginEnabled = on;
                  return loginAccepts;
              } },
            &hotkey, [this](QWidget* parent) { alerts.push_back(parent); },
            [this](const talqo::ModelEntry& entry) { downloads.push_back(entry.id); },
            [this](QWidget*, const std::string& title) {
                // The title shows which model the question was about, and the answer is set by the
                // test, so no dialog opens.
                deleteQuestions.push_back(title);
                return deleteAnswer;
            },
            [this] { return recognising; }, talqo::ModelCatalogue::entries() } };
};

TEST_F(SettingsWindowTest, EveryControlAtItsFrameWithItsTextAndFont)
{
    // Has to come before showListed, which builds the window.
    EXPECT_EQ(window.window(), nullptr) << "nothing is built before the first show";
    showListed();
    QWidget* shown = window.window();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), "Talqo — Sozlamalar");
    EXPECT_GE(shown->width(), 460) << "the design's size is the least";
    EXPECT_GE(shown->height(), 660);
    // Equal minimum and maximum sizes are how Qt fixes a window's size.
    EXPECT_EQ(shown->minimumSize(), shown->maximumSize()) << "the user does not resize it";
    EXPECT_FALSE(shown->windowFlags() & Qt::WindowMinimizeButtonHint);

    // Top to bottom, each line below the last; sizes relative to the system font (the design's 13).
    const struct {
        const char* name;
        // Controls with the same number share a row; the numbers rise from top to bottom.
        int line;
        QString text;
        double designSize; // 0: the control's own font
        QFont::Weight weight;
    } rows[] = {
        { "modelTitle", 0, "Model", 13, QFont::DemiBold },
        { "modelPopup", 1, QString(), 0, QFont::Normal },
        { "modelDownloadButton", 2, "Yuklab olish", 0, QFont::Normal },
        { "modelDeleteButton", 2, "O'chirish", 0, QFont::Normal },
        { "hubButton", 2, "Hugging Face'dan qo'shish…", 0, QFont::Normal },
        { "modelNote", 3, "Tanlangan model keyingi diktovkadan ishlaydi.", 11, QFont::Normal },
        { "scriptTitle", 4, "Yozuv", 13, QFont::DemiBold },
        { "wordsButton", 4, "Lug'at va buyruqlar…", 0, QFont::Normal },
        { "scriptPopup", 5, QString(), 0, QFont::Normal },
        { "normalizeCheck", 6, "Lotin matnida oʻ, gʻ va tutuq belgisini bir xil yozish", 0, QFont::Normal },
        { "hotkeyTitle", 7, "Diktovka tugmasi", 13, QFont::DemiBold },
        { "hotkeyButton", 8, "Ctrl+Shift+K", 16, QFont::Medium },
        { "resetButton", 8, "Standart (Ctrl+Alt+D)", 0, QFont::Normal },
        { "hintLabel", 9, kHint, 11, QFont::Normal },
        { "micTitle", 10, "Mikrofon", 13, QFont::DemiBold },
        { "micPopup", 11, QString(), 0, QFont::Normal },
        { "micWarning", 12, "Tizim standarti: Built-in Audio", 11, QFont::Normal },
        { "modeTitle", 13, "Matnni kiritish usuli", 13, QFont::DemiBold },
        { "modePopup", 14, QString(), 0, QFont::Normal },
        { "autoStartCheck", 15, "Kompyuter yonganda avtomatik ishga tushsin", 0, QFont::Normal },
        { "speechCheck", 16, "Nutqni aniqlash: shovqin matnga aylanmasin", 0, QFont::Normal },
        { "accelerationLabel", 17, "⚡ Tezlashtirish: CPU", 11, QFont::Normal },
        { "devicePopup", 17, QString(), 0, QFont::Normal },
        { "donateButton", 18, "♥  Donat qilish", 0, QFont::Normal },
        { "cancelButton", 18, "Bekor qilish", 0, QFont::Normal },
        { "saveButton", 18, "Saqlash", 0, QFont::Normal },
    };
    const double systemSize = QApplication::font().pointSizeF();
    // A QMap is ordered by its key, so walking through it goes down the window row by row.
    QMap<int, QRect> lines;
    for (const auto& row : rows) {
        const QWidget* widget = item(row.name);
        ASSERT_NE(widget, nullptr) << row.name;
        // Hidden controls are left out, because their geometry need not belong to the current
        // layout. A row's rectangle starts empty and grows to cover its visible controls.
        if (widget->isVisible())
            lines[row.line] = lines.value(row.line).united(widget->geometry());
    }
    // Stops one before the end, since each row is compared with the one after it. This catches
    // rows out of order, which the search for overlaps below does not look for.
    for (auto line = lines.begin(); std::next(line) != lines.end(); ++line)
        EXPECT_LE(line.value().bottom(), std::next(line).value().top()) << "line " << line.key() << " above the next";
    EXPECT_TRUE(talqo::test::layoutFaults(shown).isEmpty())
        << talqo::test::layoutFaults(shown).join('\n').toStdString();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QWidget* widget = item(row.name);
        // Popups are neither labels nor buttons, so their empty text in the table is not compared;
        // their entries are checked further down where they matter.
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            // Emoji come in spans of their own font; the reader sees the text.
            const QString shown = label->textFormat() == Qt::RichText
                ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                : label->text();
            EXPECT_EQ(shown, row.text);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            EXPECT_EQ(button->text(), row.text);
        }
        if (row.designSize != 0) {
            // The hotkey's 16, for example, must come out as 16 / 13, about 1.23 times the system
            // font. A size of 0 skips both the size and the weight.
            EXPECT_NEAR(widget->font().pointSizeF() / systemSize, row.designSize / 13, 0.01);
            EXPECT_EQ(widget->font().weight(), row.weight);
        }
    }
    for (const char* name : { "hintLabel", "micWarning", "accelerationLabel", "modelNote" })
        EXPECT_EQ(item(name)->palette().color(QPalette::WindowText), secondary()) << name;
    EXPECT_EQ(item("donateButton")->palette().color(QPalette::ButtonText), QColor(255, 45, 85));
    EXPECT_TRUE(item<QLabel>("micWarning")->wordWrap());

    // The default device and the Bluetooth one carry a remark after their names, so the shown text
    // cannot serve as the device's name.
    const QStringList micItems { "(tizim standarti)", "Built-in Audio   (standart)", "Naushnik   [sifat past]",
        "USB Mic" };
    // Reading the expected entry with value gives an empty string past the end, so a popup with
    // too many entries fails without an invalid access; the count below catches too few.
    for (int i = 0; i < micPopup()->count(); ++i)
        EXPECT_EQ(micPopup()->itemText(i), micItems.value(i)) << i;
    EXPECT_EQ(micPopup()->count(), micItems.size());
    ASSERT_EQ(modePopup()->count(), 2);
    EXPECT_EQ(modePopup()->itemText(0), "Tez (clipboard orqali qo'yish) — tavsiya etiladi");
    EXPECT_EQ(modePopup()->itemText(1), "Sekin (belgima-belgi yozish) — qo'yish ishlamasa");
}

TEST_F(SettingsWindowTest, TheWordsButtonOpensTheWordsWindowOnce)
{
    showListed();
    // The words window is opened by the settings and not handed out, so it is found by its title
    // among the visible top-level widgets.
    const auto wordsWindows = [] {
        int shown = 0;
        for (const QWidget* top : QApplication::topLevelWidgets())
            shown += top->isVisible() && top->windowTitle() == QStringLiteral("Talqo — Lug'at va buyruqlar");
        return shown;
    };
    EXPECT_EQ(wordsWindows(), 0);
    click("wordsButton");
    // The second click must bring back the window that is already open instead of adding another.
    click("wordsButton");
    EXPECT_EQ(wordsWindows(), 1);
    EXPECT_TRUE(window.window()->isVisible()) << "the settings stay open beside it";
}

TEST_F(SettingsWindowTest, TheKeyRuleWhileRecording)
{
    const struct {
        const char* label;
        // Pressed in order within one recording, so a row can show that a refused key leaves the
        // recording open for the next one.
        std::vector<Press> presses;
        bool recording;
        QString title;
        QString hint;
        bool red;
    } rows[] = {
        { "Escape cancels, keeping the hotkey", { kEscape }, false, "Ctrl+Shift+K", kHint, false },
        { "Escape with modifiers cancels too", { kControlOptionEscape }, false, "Ctrl+Shift+K", kHint, false },
        { "a key without a modifier is refused", { kX }, true, "Tugmani bosing…", kRefusedHint, true },
        { "refused, then Shift-X is accepted", { kX, kShiftX }, false, "Shift+X", kHint, false },
        { "Control-Option-X", { kControlOptionX }, false, "Ctrl+Alt+X", kHint, false },
        { "Command-Delete is a hotkey like any other", { kCommandDelete }, false, "Super+Backspace", kHint, false },
        { "Control-Return is recorded, not a save", { kControlReturn }, false, "Ctrl+Enter", kHint, false },
        { "a modifier alone is no key", { kControlAlone }, true, "Tugmani bosing…", kRecordingHint, false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // Some rows end with the recording still running. Showing the window again has to end it,
        // because the button toggles: the click below would otherwise stop the recording instead
        // of starting one.
        showListed();
        click("hotkeyButton");
        ASSERT_TRUE(window.isRecording());
        EXPECT_EQ(buttonTitle(), "Tugmani bosing…");
        EXPECT_EQ(hint(), kRecordingHint);
        for (const Press& key : row.presses)
            press(key);
        EXPECT_EQ(window.isRecording(), row.recording);
        EXPECT_EQ(buttonTitle(), row.title);
        EXPECT_EQ(hint(), row.hint);
        // Red marks a refusal only; a key accepted after it must bring back the subdued colour.
        EXPECT_EQ(hintColor(), row.red ? kRed : secondary());
        EXPECT_TRUE(window.window()->isVisible());
        EXPECT_TRUE(saves.empty()) << "nothing is stored before save";
    }
}

TEST_F(SettingsWindowTest, RecordingEndsByAClickByTheDefaultButtonAndByClosing)
{
    showListed();
    click("hotkeyButton");
    // The same button starts and stops; stopping without a key keeps the hotkey that was there.
    click("hotkeyButton");
    EXPECT_FALSE(window.isRecording());
    EXPECT_EQ(buttonTitle(), "Ctrl+Shift+K");

    click("hotkeyButton");
    click("resetButton");
    EXPECT_FALSE(window.isRecording());
    // The default is only put into the title here. It is not saved, which the last check of this
    // test relies on.
    EXPECT_EQ(buttonTitle(), "Ctrl+Alt+D");
    EXPECT_EQ(hint(), kHint);

    click("hotkeyButton");
    window.window()->close();
    EXPECT_FALSE(window.isRecording());
    // Sent to the closed window: a recording that outlived it would take this combination.
    press(kControlOptionX);
    showListed();
    EXPECT_EQ(buttonTitle(), "Ctrl+Shift+K") << "show drops the unsaved default";
}

TEST_F(SettingsWindowTest, WhileRecordingTheGlobalHotkeyIsReleased)
{
    // Registers the saved hotkey as number 1, so there is something for the recording to release.
    hotkey.apply(kSaved);
    showListed();
    // The calls made so far are kept as a prefix, so the checks below see only what the recording
    // adds.
    const std::string before = registrar.calls();
    click("hotkeyButton");
    EXPECT_EQ(registrar.calls(), before + " unregister(#1)");
    EXPECT_FALSE(registrar.press()) << "the combination reaches the window instead";

    press(kControlOptionX);
    // The old combination comes back, not the one just recorded: 0x6b is the keysym of k, and 0x5
    // stands for Control and Shift. The new one takes effect only through a save.
    EXPECT_EQ(registrar.calls(), before + " unregister(#1) register(0x6b,0x5)=0") << "the one in force, until save";
    EXPECT_TRUE(registrar.press());

    click("hotkeyButton");
    window.window()->close();
    // Closing in the middle of a recording has to register the hotkey as well, or it would stay
    // dead until the next start. The registration made after the first recording is the one
    // released here, hence number 2.
    EXPECT_EQ(registrar.calls(), before + " unregister(#1) register(0x6b,0x5)=0 unregister(#2) register(0x6b,0x5)=0");
}

TEST_F(SettingsWindowTest, ReturnAndEscapeOnlyWhenNotRecording)
{
    showListed();
    // Key clicks need an active window to reach it as a user's would, so the test waits for the
    // window system first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.window()));
    click("hotkeyButton");
    // Outside a recording these two keys save and cancel; here neither may close the window.
    QTest::keyClick(window.window(), Qt::Key_Return);
    QTest::keyClick(window.window(), Qt::Key_Escape);
    EXPECT_TRUE(window.window()->isVisible()) << "every press goes to the recording";
    EXPECT_TRUE(saves.empty());
    press(kEscape);
    ASSERT_FALSE(window.isRecording());

    QTest::keyClick(window.window(), Qt::Key_Escape);
    EXPECT_FALSE(window.window()->isVisible()) << "Escape cancels";
    EXPECT_TRUE(saves.empty());

    // Escape closed the window, so it is opened again for the other key.
    showListed();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.window()));
    QTest::keyClick(window.window(), Qt::Key_Return);
    EXPECT_FALSE(window.window()->isVisible()) << "Return saves";
    // An unchanged hotkey is passed to the save callback too, so the receiver has to cope with the
    // one it already has.
    EXPECT_EQ(saves, std::vector<std::string> { "Ctrl+Shift+K" });
}

TEST_F(SettingsWindowTest, CancelDropsEveryEdit)
{
    // The stored microphone is the third device, which stands at index 3 after the system default.
    platform.settings.setString("mic.uid", "alsa_input.usb-mic");
    showListed();
    click("hotkeyButton");
    press(kControlOptionX);
    EXPECT_EQ(buttonTitle(), "Ctrl+Alt+X");
    // One change in each kind of control, so that a control which writes at once instead of
    // waiting for a save is noticed.
    micPopup()->setCurrentIndex(0);
    modePopup()->setCurrentIndex(1);
    autoStart()->click();

    click("cancelButton");
    EXPECT_FALSE(window.window()->isVisible());
    EXPECT_TRUE(saves.empty());
    EXPECT_TRUE(loginCalls.empty());
    EXPECT_EQ(platform.settings.string("mic.uid"), "alsa_input.usb-mic");
    // The key must not even be created, since its absence is how the default is stored.
    EXPECT_FALSE(platform.settings.objectExists("insert.mode"));

    showListed();
    EXPECT_EQ(buttonTitle(), "Ctrl+Shift+K");
    // Each control is back at its stored value, which proves that show refills the widgets
    // although the window object is kept.
    EXPECT_EQ(micPopup()->currentIndex(), 3);
    EXPECT_EQ(modePopup()->currentIndex(), 0);
    EXPECT_FALSE(autoStart()->isChecked());
}

TEST_F(SettingsWindowTest, SaveStoresEverythingCallsOnSaveAndLogsTheLine)
{
    showListed();
    click("hotkeyButton");
    press(kControlOptionX);
    micPopup()->setCurrentIndex(3);
    modePopup()->setCurrentIndex(1);
    autoStart()->click();
    click("saveButton");

    EXPECT_FALSE(window.window()->isVisible());
    EXPECT_EQ(platform.settings.string("mic.uid"), "alsa_input.usb-mic");
    // The stored number is the popup's index, 0 for fast and 1 for slow, so reordering the entries
    // would change the meaning of settings already saved.
    EXPECT_EQ(platform.settings.integer("insert.mode"), 1);
    EXPECT_EQ(saves, std::vector<std::string> { "Ctrl+Alt+X" });
    EXPECT_EQ(loginCalls, std::vector<bool> { true });
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(logged("[tovra] sozlamalar saqlandi: Ctrl+Alt+X mic=alsa_input.usb-mic mode=slow"), 1);

    // Everything is read back at the next show; an unchanged box calls nothing.
    showListed();
    EXPECT_EQ(buttonTitle(), "Ctrl+Alt+X");
    EXPECT_EQ(micPopup()->currentIndex(), 3);
    EXPECT_EQ(modePopup()->currentIndex(), 1);
    EXPECT_TRUE(autoStart()->isChecked());
    micPopup()->setCurrentIndex(0);
    modePopup()->setCurrentIndex(0);
    click("saveButton");
    // Still one call: the box equals the real state, so the save leaves the login item alone.
    EXPECT_EQ(loginCalls, std::vector<bool> { true });
    // The system default has no identifier of its own; removing the key is what stores it.
    EXPECT_FALSE(platform.settings.objectExists("mic.uid")) << "the default entry removes the key";
    EXPECT_EQ(platform.settings.integer("insert.mode"), 0);
    EXPECT_EQ(logged("[tovra] sozlamalar saqlandi: Ctrl+Alt+X mic=standart mode=fast"), 1);

    showListed();
    autoStart()->click();
    click("saveButton");
    // A change in the other direction is passed on as well, with false as its value.
    EXPECT_EQ(loginCalls, (std::vector<bool> { true, false }));
    EXPECT_FALSE(loginEnabled);
}

TEST_F(SettingsWindowTest, TheLanguageRowShowsTheStoredChoiceAndSaveStoresTheNewOne)
{
    QComboBox* popup = nullptr;
    const struct {
        // The unset, the empty and the unknown value all show the first entry, so a code this
        // window does not offer falls back to the system's language.
        const char* stored; // null: never set
        int shown;
    } rows[] = {
        { nullptr, 0 },
        { "", 0 },
        { "uz", 1 },
        { "uz_Cyrl", 2 },
        { "ru", 3 },
        { "en", 4 },
        { "fr", 0 },
    };
    for (const auto& row : rows) {
        if (row.stored)
            platform.settings.rawSet("ui.language", std::string(row.stored));
        else
            platform.settings.remove("ui.language");
        showListed();
        // Fetched in the loop and used after it, which works because closing hides the window and
        // keeps its widgets.
        popup = item<QComboBox>("languagePopup");
        EXPECT_EQ(popup->currentIndex(), row.shown) << (row.stored ? row.stored : "(unset)");
        click("cancelButton");
    }
    ASSERT_EQ(popup->count(), 5);
    EXPECT_EQ(popup->itemText(0), QStringLiteral("Tizim tili"));
    // Language names are their own, whatever the interface's language.
    EXPECT_EQ(popup->itemText(1), QString::fromUtf8("O\u02BBzbekcha (lotin)"));
    EXPECT_EQ(popup->itemText(2),
        QString::fromUtf8("\u040E\u0437\u0431\u0435\u043A\u0447\u0430 (\u043A\u0438\u0440\u0438\u043B\u043B)"));
    EXPECT_EQ(popup->itemText(3), QString::fromUtf8("\u0420\u0443\u0441\u0441\u043A\u0438\u0439"));
    EXPECT_EQ(popup->itemText(4), QStringLiteral("English"));

    // The last row left \"fr\" stored, so cancelling has a value to keep that differs from both
    // the old and the new entry.
    showListed();
    item<QComboBox>("languagePopup")->setCurrentIndex(3);
    click("cancelButton");
    EXPECT_EQ(platform.settings.string("ui.language"), "fr") << "cancel stores nothing";
    showListed();
    item<QComboBox>("languagePopup")->setCurrentIndex(2);
    // The stored text is the language's code and not the popup's index: index 2 becomes
    // \"uz_Cyrl\".
    click("saveButton");
    EXPECT_EQ(platform.settings.string("ui.language"), "uz_Cyrl");
    showListed();
    item<QComboBox>("languagePopup")->setCurrentIndex(0);
    click("saveButton");
    EXPECT_EQ(platform.settings.string("ui.language"), "") << "the system's language is stored as empty";
}

TEST_F(SettingsWindowTest, SpeechDetectionIsOnUnlessTurnedOffAndSaved)
{
    const auto speech = [this] { return item<QCheckBox>("speechCheck"); };
    // The checkbox does not depend on the microphones, so plain show is enough in this test.
    window.show();
    EXPECT_TRUE(speech()->isChecked()) << "on by default";
    speech()->click();
    click("cancelButton");
    // A cancelled click leaves no key, so the default stays in force and is not written down as a
    // choice.
    EXPECT_FALSE(platform.settings.objectExists("speech.detection"));

    window.show();
    EXPECT_TRUE(speech()->isChecked());
    speech()->click();
    click("saveButton");
    EXPECT_FALSE(talqo::Prefs::speechDetection());
    window.show();
    EXPECT_FALSE(speech()->isChecked());
    click("cancelButton");

    // A text where a yes or no is expected: it must read as on, like a missing value.
    platform.settings.rawSet("speech.detection", std::string("hand-edited"));
    window.show();
    EXPECT_TRUE(speech()->isChecked()) << "only an explicit off turns it off";
}

TEST_F(SettingsWindowTest, ARefusedLoginItemShowsTheAlertAndTheSaveGoesOn)
{
    loginAccepts = false;
    showListed();
    click("hotkeyButton");
    press(kShiftX);
    autoStart()->click();
    click("saveButton");

    EXPECT_EQ(loginCalls, std::vector<bool> { true });
    // The alert gets the settings window as its parent, so it must be shown before that window
    // closes.
    EXPECT_EQ(alerts, std::vector<QWidget*> { window.window() });
    // After the refusal the box is set from the login item again, not left at what the user asked
    // for.
    EXPECT_FALSE(autoStart()->isChecked()) << "the box shows the real state";
    // The refusal concerns the login item only; the hotkey and the other settings are saved all
    // the same.
    EXPECT_EQ(saves, std::vector<std::string> { "Shift+X" });
    EXPECT_EQ(logged("[tovra] sozlamalar saqlandi: Shift+X mic=standart mode=fast"), 1);
    EXPECT_FALSE(window.window()->isVisible());
}

TEST_F(SettingsWindowTest, AnUnpluggedMicrophoneFallsBackToTheDefaultOncePerOpening)
{
    // An identifier that none of the listed devices has, as when a microphone was taken out after
    // being chosen.
    platform.settings.setString("mic.uid", "alsa_input.usb-gone");
    showListed();
    EXPECT_EQ(micPopup()->currentIndex(), 0);
    EXPECT_EQ(warning(), "Tizim standarti: Built-in Audio");
    EXPECT_EQ(logged(kNotFoundLine), 1);
    // Moving away and back to the default entry proves that the line belongs to the opening and
    // not to the selection.
    micPopup()->setCurrentIndex(2);
    micPopup()->setCurrentIndex(0);
    EXPECT_EQ(logged(kNotFoundLine), 1) << "choosing in the popup logs nothing";

    click("cancelButton");
    // The fallback lives in the popup alone, so the microphone is chosen again once it is back.
    EXPECT_EQ(platform.settings.string("mic.uid"), "alsa_input.usb-gone") << "cancel keeps the stored UID";
    showListed();
    EXPECT_EQ(logged(kNotFoundLine), 2);

    // Plugged in again, it is found.
    hardware.devicesInOrder.push_back(
        { 4, std::vector<std::uint32_t> { 1 }, "alsa_input.usb-gone", "Old Mic", AudioDeviceKind::usb });
    showListed();
    EXPECT_EQ(micPopup()->count(), 5);
    // The default entry and four devices make five entries, and the device added last stands at
    // index 4.
    EXPECT_EQ(micPopup()->currentIndex(), 4);
    EXPECT_EQ(logged(kNotFoundLine), 2);

    hardware.devicesInOrder.pop_back();
    showListed();
    // A save during the fallback does store it: the key is removed, and the old microphone would
    // no longer be chosen on its return.
    click("saveButton");
    EXPECT_FALSE(platform.settings.objectExists("mic.uid"));
    // The log counts openings without the device: two before it was plugged in, none while it was
    // there, and one after.
    EXPECT_EQ(logged(kNotFoundLine), 3);
}

TEST_F(SettingsWindowTest, NoStoredMicrophoneLogsNothing)
{
    // Opened twice because the line is written per opening; a missing choice is not a lost
    // microphone.
    showListed();
    showListed();
    EXPECT_EQ(logged(kNotFoundLine), 0);
}

TEST_F(SettingsWindowTest, TheWarningLineFollowsTheChoice)
{
    const struct {
        const char* label;
        // A value of 0 stands for a system without a default input.
        talqo::AudioDeviceId defaultInput;
        int selected;
        QString text;
        QColor color; // invalid: the secondary colour
    } rows[] = {
        { "default entry, ordinary default device", 1, 0, "Tizim standarti: Built-in Audio", QColor() },
        { "default entry, bluetooth default device", 2, 0, "Tizim standarti: Naushnik\n" + kBluetoothWarning, kOrange },
        { "bluetooth device", 1, 2, kBluetoothWarning, kOrange },
        { "usb device", 1, 3, QString(), QColor() },
        { "default entry, no default device", 0, 0, "Mikrofon topilmadi. Qurilma ulanganini tekshiring.", kRed },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // Set before the window is shown, because the default device is read with the listing and
        // not when an entry is chosen.
        hardware.defaultInput = row.defaultInput;
        showListed();
        // Choosing an entry has to change both text and colour, so a warning left over from the
        // row before would fail here.
        micPopup()->setCurrentIndex(row.selected);
        EXPECT_EQ(warning(), row.text);
        EXPECT_EQ(warningColor(), row.color.isValid() ? row.color : secondary());
    }
}

TEST_F(SettingsWindowTest, NoInputDeviceAtAll)
{
    hardware.devicesInOrder.clear();
    hardware.defaultInput = 0;
    showListed();
    // The default entry stays even without devices, so the popup always has something selected and
    // a save can go through.
    ASSERT_EQ(micPopup()->count(), 1);
    EXPECT_EQ(micPopup()->itemText(0), "(tizim standarti)");
    EXPECT_EQ(warning(), "Mikrofon topilmadi. Qurilma ulanganini tekshiring.");
    EXPECT_EQ(warningColor(), kRed);
    click("saveButton");
    EXPECT_EQ(logged("[tovra] sozlamalar saqlandi: Ctrl+Shift+K mic=standart mode=fast"), 1);
}

TEST_F(SettingsWindowTest, UpdateKeepsTheEditOfAnOpenWindow)
{
    const HotKeyConfig commandJ { 0x6a, Mod::super, "J" };
    // Called before the window exists: the hotkey has to be remembered until the first show builds
    // the button.
    window.update(commandJ);
    showListed();
    EXPECT_EQ(buttonTitle(), "Super+J") << "a window never shown takes the new hotkey";

    click("hotkeyButton");
    press(kControlOptionX);
    // An update from outside must not overwrite what the user has just recorded but not saved.
    window.update(kSaved);
    EXPECT_EQ(buttonTitle(), "Ctrl+Alt+X") << "the open window keeps the user's choice";
    click("cancelButton");
    // With the window closed there is no edit to protect, so the new hotkey shows at the next
    // opening.
    window.update(commandJ);
    showListed();
    EXPECT_EQ(buttonTitle(), "Super+J");
}

TEST_F(SettingsWindowTest, ALongHotkeyIsShownWholeInTheButtonsOwnFont)
{
    const struct {
        const char* label;
        HotKeyConfig hotkey;
        const char* title;
    } rows[] = {
        { "the default", HotKeyConfig::defaultValue(), "Ctrl+Alt+D" },
        { "every modifier and a long name", { 0xff08, Mod::hotkeyMask, "⌫" }, "Ctrl+Alt+Shift+Super+Backspace" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // Works because the window is closed at this point; an open one would keep its own title.
        window.update(row.hotkey);
        showListed();
        const auto* button = item<QPushButton>("hotkeyButton");
        // The second row stores the key as a symbol, while the title spells out its name, which
        // makes it the longer text to fit.
        EXPECT_EQ(button->text(), row.title);
        // The font keeps its design size, so a long title has to be fitted by giving it room and
        // not by shrinking it.
        EXPECT_NEAR(button->font().pointSizeF() / QApplication::font().pointSizeF(), 16.0 / 13, 0.01);
        EXPECT_TRUE(talqo::test::layoutFaults(window.window()).isEmpty())
            << talqo::test::layoutFaults(window.window()).join('\n').toStdString();
        // Needed before the next round, since update leaves an open window's hotkey alone.
        window.window()->close();
    }
}

TEST_F(SettingsWindowTest, TheDonateButtonOpensTheDonationWindowBesideIt)
{
    showListed();
    click("donateButton");
    // The donation window is not handed out, so it is looked for by title; being visible is part
    // of the check because hidden windows are listed too.
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::any_of(windows.begin(), windows.end(),
        [](const QWidget* shown) { return shown->isVisible() && shown->windowTitle() == "Donat qilish"; }));
    EXPECT_TRUE(window.window()->isVisible());
}

TEST_F(SettingsWindowTest, TheScriptAndItsLatinSwitchAreStoredAndReadBack)
{
    window.show();
    // These pointers are used across several openings, which holds because the window and its
    // controls are built once and then only hidden.
    auto* script = item<QComboBox>("scriptPopup");
    auto* normalize = item<QCheckBox>("normalizeCheck");
    ASSERT_EQ(script->count(), 3);
    EXPECT_EQ(script->itemText(0), "Lotin");
    EXPECT_EQ(script->itemText(1), "Кирилл");
    EXPECT_EQ(script->itemText(2), "Yangi lotin (2027-yil alifbosi)");
    EXPECT_EQ(script->currentIndex(), 0) << "Latin until chosen";
    EXPECT_TRUE(normalize->isChecked());
    EXPECT_TRUE(normalize->isEnabled());

    script->setCurrentIndex(1);
    EXPECT_FALSE(normalize->isEnabled()) << "Cyrillic always reads the marks";
    // A disabled box can still be changed by code. The save has to store its value, so the choice
    // is there when the user returns to Latin.
    normalize->setChecked(false);
    click("saveButton");
    EXPECT_EQ(platform.settings.string("text.script"), "cyrillic");
    EXPECT_FALSE(platform.settings.boolean("text.normalize"));

    window.show();
    EXPECT_EQ(script->currentIndex(), 1);
    EXPECT_FALSE(normalize->isChecked());
    // The stored script is Cyrillic and the edit picks the third entry, so the check after
    // cancelling can tell the two apart.
    script->setCurrentIndex(2);
    click("cancelButton");
    EXPECT_EQ(platform.settings.string("text.script"), "cyrillic") << "cancel stores nothing";

    // A script name that is not one of the stored ones falls back to the first entry, and the box
    // that Cyrillic disabled is enabled again.
    platform.settings.rawSet("text.script", std::string("kirill"));
    window.show();
    EXPECT_EQ(script->currentIndex(), 0) << "a hand-edited value reads as Latin";
    EXPECT_TRUE(normalize->isEnabled());
}

} // namespace

TEST_F(SettingsWindowTest, ASlowSoundServerLeavesTheWindowAtHandAndTheStoredMicrophoneAsItIs)
{
    // Replaces the fixture's devices by the ones that wait, for this test only. It has to be in
    // place before show starts the listing.
    Install<talqo::AudioHardware> installHeld { held };
    platform.settings.setString("mic.uid", "alsa_input.usb-mic");
    // Plain show, because showListed would wait for a list that is held back until release.
    window.show();
    EXPECT_TRUE(window.window()->isVisible()) << "shown while the server holds the listing";
    EXPECT_FALSE(micPopup()->isEnabled());
    // Only the default entry is there so far; it is a placeholder and not a choice made by the
    // user.
    EXPECT_EQ(micPopup()->count(), 1);
    EXPECT_EQ(warning(), QStringLiteral("Mikrofonlar qidirilmoqda\u2026"));
    modePopup()->setCurrentIndex(1);
    click("saveButton");
    // The popup stands at the default entry only because the list has not come. Storing that would
    // remove the key and lose the microphone, so a save at this point must leave it alone.
    EXPECT_EQ(platform.settings.string("mic.uid"), "alsa_input.usb-mic") << "saved before the list came";

    // Opened again while the first listing still waits: the list comes once, fresh.
    window.show();
    // Released after the second opening, so the answer to the first listing arrives in a window
    // that has been filled anew.
    held.release();
    ASSERT_TRUE(platform.mainLoop.waitUntil([this] { return micPopup()->isEnabled(); }));
    // The default and three devices. If the answers to both openings were added, there would be
    // seven entries.
    EXPECT_EQ(micPopup()->count(), 4);
    EXPECT_EQ(micPopup()->currentIndex(), 3);
    // Whether the stored microphone is missing can be judged only with the list at hand, so the
    // wait itself must not be reported as a loss.
    EXPECT_EQ(logged(kNotFoundLine), 0);
}

namespace {

// Places a file under the name a catalogue entry's model takes once downloaded.
fs::path putModel(const std::string& id)
{
    // The identifier must be one of the catalogue's, since the result of find is used without a
    // check.
    const fs::path path = talqo::ModelStore::pathOf(*talqo::ModelCatalogue::find(id));
    // One byte is enough for a catalogue model to count as downloaded; the size in the list comes
    // from the catalogue and not from the file.
    talqo::test::writeFile(path, "m");
    return path;
}

} // namespace

TEST_F(SettingsWindowTest, TheModelListSaysWhatIsDownloadedAndSaveChoosesTheSelectedOne)
{
    putModel("small");
    putModel("base");
    talqo::ModelStore::choose("base");
    showListed();
    auto* list = item<QComboBox>("modelPopup");
    ASSERT_EQ(list->count(), static_cast<int>(talqo::ModelCatalogue::entries().size()));
    // An entry joins the name, the size, a description, the download state and the license. The
    // middle remark is there only for a model on disk.
    EXPECT_EQ(list->currentText(),
        "base — 148.9 MB, protsessorda eng tez, o'zbekchaga moslanmagan, xatolar ko'p · yuklab olingan · MIT")
        << "the one in use";
    EXPECT_EQ(list->itemText(0),
        "uz-small-q5_0 — 175.1 MB, small: protsessorda tez, o'zbekcha WER 23,65 % (Common Voice 11, test), "
        "FLEURS 47,15 % · Apache-2.0")
        << "the fine-tunes first, with their license";
    // The two buttons complement each other for a catalogue model: one that is on disk can be
    // deleted, one that is not can be downloaded.
    EXPECT_FALSE(item<QPushButton>("modelDownloadButton")->isEnabled());
    EXPECT_TRUE(item<QPushButton>("modelDeleteButton")->isEnabled());

    // A missing model cannot be chosen, only downloaded: save leaves the choice as it was.
    list->setCurrentIndex(0);
    EXPECT_TRUE(item<QPushButton>("modelDownloadButton")->isEnabled());
    EXPECT_FALSE(item<QPushButton>("modelDeleteButton")->isEnabled());
    click("modelDownloadButton");
    // The hook only records the request, so the model is still missing when the save below is
    // made.
    EXPECT_EQ(downloads, std::vector<std::string> { "uz-small-q5_0" });
    click("saveButton");
    // The selected model has no file, so taking it over would leave the next dictation without a
    // model.
    EXPECT_EQ(talqo::ModelStore::chosenId(), "base");

    showListed();
    // The search compares the beginning of the entries, so \"small\" does not stop at
    // \"uz-small-q5_0\", which stands earlier in the list.
    list->setCurrentIndex(list->findText("small", Qt::MatchStartsWith));
    click("cancelButton");
    EXPECT_EQ(talqo::ModelStore::chosenId(), "base") << "cancel changes nothing";
    showListed();
    list->setCurrentIndex(list->findText("small", Qt::MatchStartsWith));
    click("saveButton");
    EXPECT_EQ(talqo::ModelStore::chosenId(), "small");
    // The path used for recognition follows the choice, so the save has an effect beyond the
    // stored name.
    EXPECT_EQ(
        talqo::ModelStore::existingPath(), talqo::ModelStore::pathOf(*talqo::ModelCatalogue::find("small")).string());
}

TEST_F(SettingsWindowTest, ImportedModelsFollowTheCatalogueAndAreChosenLikeDownloadedOnes)
{
    putModel("base");
    talqo::ModelStore::choose("base");
    talqo::test::writeFile(
        talqo::ModelStore::modelsFolder() / "ggml-uz--whisper-q8_0.bin", std::string(2'000'000, 'm'));
    showListed();
    auto* list = item<QComboBox>("modelPopup");
    const int catalogue = static_cast<int>(talqo::ModelCatalogue::entries().size());
    ASSERT_EQ(list->count(), catalogue + 1);
    // The shown name is the file's name without \"ggml-\" and \".bin\". Its size comes from the
    // file, 2,000,000 bytes as 2.0 MB, since the catalogue has no entry to take it from.
    EXPECT_EQ(list->itemText(catalogue), "uz--whisper-q8_0 — 2.0 MB, import qilingan");

    list->setCurrentIndex(catalogue);
    EXPECT_FALSE(item<QPushButton>("modelDownloadButton")->isEnabled()) << "nothing to download";
    EXPECT_TRUE(item<QPushButton>("modelDeleteButton")->isEnabled());
    click("saveButton");
    // The same shortened name is stored as the identifier, so it has to lead back to the file at
    // the next opening.
    EXPECT_EQ(talqo::ModelStore::chosenId(), "uz--whisper-q8_0");

    showListed();
    // Index and catalogue size are equal because the imported model is the first entry after the
    // catalogue's.
    EXPECT_EQ(list->currentIndex(), catalogue) << "the one in use";
}

TEST_F(SettingsWindowTest, DeletingAModelAsksFirstAndNeverTakesTheOneARecognitionUses)
{
    const fs::path small = putModel("small");
    const fs::path base = putModel("base");
    talqo::ModelStore::choose("small");
    showListed();
    auto* list = item<QComboBox>("modelPopup");
    const QColor red(255, 59, 48);

    recognising = true;
    // The chosen model is selected at this point, so the click concerns the file that the
    // recognition is using.
    click("modelDeleteButton");
    EXPECT_TRUE(deleteQuestions.empty()) << "refused before asking";
    EXPECT_TRUE(fs::exists(small));
    // The refusal is written into the note under the list, in red, instead of opening a dialog.
    EXPECT_EQ(item<QLabel>("modelNote")->text(), "Bu model hozir ishlatilmoqda — matnga o'girish tugagach o'chiring.");
    EXPECT_EQ(item<QLabel>("modelNote")->palette().color(QPalette::WindowText), red);

    // Another model than the one in use goes even during a recognition, once the user agrees.
    list->setCurrentIndex(list->findText("base", Qt::MatchStartsWith));
    // Choosing another entry has to clear the refusal, which was about the model selected before.
    EXPECT_EQ(item<QLabel>("modelNote")->text(), "Tanlangan model keyingi diktovkadan ishlaydi.");
    deleteAnswer = false;
    click("modelDeleteButton");
    // The question is asked although a recognition is running, because only the model in use is
    // protected.
    EXPECT_EQ(deleteQuestions, std::vector<std::string> { "base" });
    EXPECT_TRUE(fs::exists(base)) << "kept when the answer is no";
    deleteAnswer = true;
    click("modelDeleteButton");
    EXPECT_FALSE(fs::exists(base));
    // The entry stays in the list and loses only its remark, as a catalogue model can be
    // downloaded again.
    EXPECT_EQ(list->currentText(), "base — 148.9 MB, protsessorda eng tez, o'zbekchaga moslanmagan, xatolar ko'p · MIT")
        << "no longer downloaded";
    EXPECT_TRUE(item<QPushButton>("modelDownloadButton")->isEnabled());

    // The same model that was refused above is tried again, with nothing changed but the state of
    // the recognition.
    recognising = false;
    list->setCurrentIndex(list->findText("small", Qt::MatchStartsWith));
    click("modelDeleteButton");
    EXPECT_FALSE(fs::exists(small)) << "between recognitions the model in use may go";
    EXPECT_EQ(logged("[tovra] sozlamalar: model o'chirildi — " + small.string()), 1);
}

TEST_F(SettingsWindowTest, TheDeviceRowNamesTheLastDeviceAndSavesTheChoice)
{
    showListed();
    const auto popupItems = [](const QComboBox* popup) {
        QStringList items;
        for (int i = 0; i < popup->count(); ++i)
            items << popup->itemText(i);
        return items;
    };
    auto* plain = item<QComboBox>("devicePopup");
    // The fixture's hooks leave out the acceleration, so only the two entries that need no GPU
    // remain.
    EXPECT_EQ(popupItems(plain), (QStringList { "Avtomatik", "Faqat CPU" })) << "no GPU offered without the hook";
    EXPECT_FALSE(item("brokenDevicesNote")->isVisible());
    window.window()->close();

    SettingsWindow::Hooks hooks;
    // The hooks are set by name here, and those this test does not use stay empty.
    hooks.loginItem = { [] { return false; }, [](bool) { return true; } };
    hooks.hotkey = &hotkey;
    hooks.recognising = [] { return false; };
    // Three values: the GPUs to offer, the device used last and the ones left out after an error.
    // The offered and the last device are the same here, while the one with the error must not
    // appear among the popup's entries.
    hooks.acceleration = [] {
        return SettingsWindow::Hooks::Acceleration { { "AMD Radeon 780M" }, "AMD Radeon 780M",
            { "Intel Arc A380 / Mesa 22.3.6" } };
    };
    // A second window beside the fixture's, so its widgets need the search below and not the
    // fixture's item.
    SettingsWindow gpu(kSaved, std::move(hooks));
    gpu.show();
    const auto find = [&](const char* name) { return gpu.window()->findChild<QWidget*>(QString::fromUtf8(name)); };
    auto* popup = qobject_cast<QComboBox*>(find("devicePopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popupItems(popup), (QStringList { "Avtomatik", "Faqat CPU", "AMD Radeon 780M" }));
    EXPECT_EQ(popup->currentIndex(), 0);
    // The label is compared as the reader sees it, since its emoji may stand in a span of its own.
    EXPECT_EQ(QTextDocumentFragment::fromHtml(qobject_cast<QLabel*>(find("accelerationLabel"))->text()).toPlainText(),
        "⚡ Tezlashtirish: AMD Radeon 780M");
    auto* broken = qobject_cast<QLabel*>(find("brokenDevicesNote"));
    EXPECT_TRUE(broken->isVisible());
    EXPECT_EQ(broken->text(), "⚠ Xato bergani uchun ishlatilmaydi: Intel Arc A380 / Mesa 22.3.6");

    popup->setCurrentIndex(2);
    qobject_cast<QPushButton*>(find("saveButton"))->click();
    // A GPU is stored by its name, so the choice does not depend on the order in which the devices
    // are listed.
    EXPECT_EQ(platform.settings.string("recognition.device"), "AMD Radeon 780M");

    // A chosen GPU that is gone stays listed and chosen, so a save keeps it.
    platform.settings.setString("recognition.device", "NVIDIA GeForce RTX 4070");
    gpu.show();
    // The hook does not offer this name, so the entry can come only from the stored setting.
    // Without it, a save of something else would silently change the device.
    EXPECT_EQ(popup->currentText(), "NVIDIA GeForce RTX 4070");
    popup->setCurrentIndex(1);
    qobject_cast<QPushButton*>(find("saveButton"))->click();
    // The entry for the processor is stored as a fixed word and not as its translated text.
    EXPECT_EQ(platform.settings.string("recognition.device"), "cpu");
}

TEST_F(SettingsWindowTest, WhereTheDesktopAsksForTheKeyboardItsQuestionCanBeAskedAgain)
{
    showListed();
    // The button is not built at all without its hooks, so it is absent and not merely hidden.
    EXPECT_EQ(item<QPushButton>("keyboardButton"), nullptr) << "nothing to ask without a desktop that asks";
    window.window()->close();

    // Both values are declared before the window whose hooks refer to them, so they outlive it.
    bool granted = false;
    int asked = 0;
    SettingsWindow::Hooks hooks;
    hooks.loginItem = { [] { return false; }, [](bool) { return true; } };
    hooks.hotkey = &hotkey;
    hooks.recognising = [] { return false; };
    hooks.keyboardGranted = [&granted] { return granted; };
    hooks.askKeyboard = [&asked] { ++asked; };
    SettingsWindow portal(kSaved, std::move(hooks));
    portal.show();
    auto* button = portal.window()->findChild<QPushButton*>(QStringLiteral("keyboardButton"));
    ASSERT_NE(button, nullptr);
    const QWidget* heading = portal.window()->findChild<QWidget*>(QStringLiteral("modeTitle"));
    // x + width - 1 is the heading's last pixel column, so the button has to begin to the right of
    // it.
    EXPECT_LT(heading->x() + heading->width() - 1, button->x()) << "in the heading's row, at its right end";
    // Together with the next check this means that the two overlap in height, which is what being
    // in one row comes to when their heights differ.
    EXPECT_LE(heading->geometry().top(), button->geometry().bottom());
    EXPECT_GE(heading->geometry().bottom(), button->geometry().top());
    EXPECT_EQ(button->text(), "Klaviatura ruxsati…");
    // The name read out by a screen reader says what the button does, while its visible text only
    // names the permission.
    EXPECT_EQ(button->accessibleName(), "Klaviatura ruxsatini so'rash");
    button->click();
    EXPECT_EQ(asked, 1);

    granted = true;
    // The permission is asked for again at each show, so a window opened after it was granted
    // shows the new state on the same button.
    portal.show();
    EXPECT_EQ(button->text(), "Klaviatura ruxsati ✅");
    EXPECT_FALSE(button->isEnabled()) << "a given permission has nothing to ask";
    portal.window()->close();
}
