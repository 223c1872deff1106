/*
 * Builds the table of pictures. Each row's function puts the Stage's fake services into the wanted
 * state, shows a window or card, plays any clicks or keys through the real widgets, and returns
 * the widget to photograph. State is set before the window is shown, and work that goes on in the
 * background is waited for on the Stage's main loop. A function changes only what its picture
 * needs and puts nothing back, so the rest of what it shows comes from the Stage's initial values
 * or from scenes run earlier on the same Stage.
 */
#include "Scene.h"
#include "Stage.h"

#include "ModelKinds.h"
#include "TransformersCheckpoint.h"
#include "platform/KeyModifier.h"
#include "ui/ModelProgressBar.h"
#include "words/WordFiles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <fstream>

namespace talqo::screenshots {
namespace {

// Adds whole sentences until the text has at least 420 bytes: the sentence is 80 long, so five
// copies (400) fall short and six give 480.
std::string longText()
{
    std::string text;
    while (text.size() < 420)
        text += "Bugun ertalab ob-havo juda yaxshi edi, shuning uchun biz bog'ga sayrga chiqdik. ";
    return text;
}

// A built-in microphone (the default), a Bluetooth headset and a USB microphone.
void plugMicrophones(FakeAudioHardware& hardware, AudioDeviceId defaultInput)
{
    // Replaces the whole list, so scenes can call this repeatedly without piling up devices. The
    // first number of each entry is the id that defaultInput refers to.
    hardware.devicesInOrder = {
        { 1, std::vector<std::uint32_t> { 2 }, "alsa_input.pci-0000_00_1f.3.analog-stereo",
            "Built-in Audio Analog Stereo", AudioDeviceKind::builtIn },
        { 2, std::vector<std::uint32_t> { 1 }, "bluez_input.00_1B_66_AA_BB_CC.0", "Sony WH-1000XM4",
            AudioDeviceKind::bluetooth },
        { 3, std::vector<std::uint32_t> { 1 }, "alsa_input.usb-Blue_Yeti-00.analog-stereo", "Yeti Stereo Microphone",
            AudioDeviceKind::usb },
    };
    hardware.defaultInput = defaultInput;
}

// The microphone argument is a row of the micPopup list, not a device id:
// "settings-default-bluetooth" makes device 2 the default and still picks row 0. The hardware has
// to be set up before this call, as the rows must exist to be picked.
QWidget* showSettings(Stage& stage, int microphone)
{
    stage.settingsWindow.show();
    stage.settingsWindow.window()->findChild<QComboBox*>(QStringLiteral("micPopup"))->setCurrentIndex(microphone);
    return stage.settingsWindow.window();
}

// The scripted Whisper as a fine-tune's folder of Transformers files, with a
// model card; damaged, its weights cut short.
std::filesystem::path checkpointFolder(Stage& stage, bool damaged)
{
    // Lies in the Stage's temporary folder and is deleted with it. The damaged copy has a name of
    // its own, so it never replaces the whole one.
    const std::filesystem::path folder = std::filesystem::path(stage.home.path().toStdString())
        / (damaged ? "whisper-small-uz-buzilgan" : "whisper-small-uz");
    std::string error;
    tools::writeTransformersCheckpoint(*tools::scriptedModelOfKind("scripted"), folder, {}, error);
    // An ofstream creates no directories, so the model card can be written only after the
    // checkpoint has made the folder.
    std::ofstream(folder / "README.md") << "---\nlanguage: uz\nlicense: apache-2.0\n---\n# Whisper small uz\n";
    // The first 4096 bytes stay. A safetensors file begins with its header, so what is lost is the
    // tail of the file.
    if (damaged)
        std::filesystem::resize_file(folder / "model.safetensors", 4096);
    return folder;
}

// Searches the whole widget tree by object name and type, and gives null when nothing matches: a
// child renamed in its window must be renamed here too.
template <class Widget> Widget* child(QWidget* window, const char* name)
{
    return window->findChild<Widget*>(QString::fromLatin1(name));
}

// The dialog with a folder named and checked.
QWidget* showChecked(Stage& stage, ModelImportDialog& dialog, bool damaged)
{
    dialog.show(nullptr);
    QWidget* window = dialog.window();
    // Typing the path into the field and clicking takes the user's route without the folder
    // chooser, which in the Stage always answers that nothing was chosen.
    child<QLineEdit>(window, "sourceEdit")->setText(QString::fromStdString(checkpointFolder(stage, damaged).string()));
    child<QPushButton>(window, "checkButton")->click();
    auto* result = child<QLabel>(window, "resultLabel");
    // Ends as soon as the label says anything else, so this text must match the dialog's
    // "checking" text to the letter. It also counts on the click having set that text before it
    // returned; otherwise the wait would end at once.
    stage.mainLoop.waitUntil([result] { return result->text() != QStringLiteral("Tekshirilmoqda…"); });
    return window;
}

} // namespace

// A row holds the picture's file name, which must be unique, then whether it is taken from the
// screen, then the function. Besides the overlay, menus and opened lists are taken from the
// screen.
std::vector<Scene> scenes()
{
    // To add a window: put it in Stage, then add a row that shows it and returns it.
    return {
        { "overlay-recording", true,
            [](Stage& stage) {
                // The second argument is true in the two recording scenes and false in the other
                // plain messages.
                stage.overlay.show("Yozilmoqda… (yana Ctrl+Alt+D)", true);
                return stage.overlay.panel();
            } },
        { "overlay-recording-long-hotkey", true,
            [](Stage& stage) {
                // Four modifiers and a long key name, to see how the card copes with a wide
                // hotkey.
                stage.overlay.show("Yozilmoqda… (yana Ctrl+Alt+Shift+Super+Backspace)", true);
                return stage.overlay.panel();
            } },
        { "overlay-converting", true,
            [](Stage& stage) {
                stage.overlay.show("Matnga o'girilmoqda…", false);
                return stage.overlay.panel();
            } },
        { "overlay-warning", true,
            [](Stage& stage) {
                stage.overlay.show("⚠️ Juda qisqa — kamida 1 soniya gapiring", false);
                return stage.overlay.panel();
            } },
        { "overlay-warning-digits", true,
            [](Stage& stage) {
                stage.overlay.show("⚠️ suhbat_2024.mp3: 2 soatdan katta fayl qo'llab-quvvatlanmaydi", false);
                return stage.overlay.panel();
            } },
        { "overlay-failure-long", true,
            [](Stage& stage) {
                stage.overlay.show("⚠️ Audio juda uzun: 37 soatdan uzun yozuvni matnga o'girib bo'lmaydi", false);
                return stage.overlay.panel();
            } },
        { "overlay-warning-long-name", true,
            [](Stage& stage) {
                // The two literals join into one text; the break between them is not a line break
                // on the card.
                stage.overlay.show(
                    "⚠️ 2026-12-16 oilaviy yig'ilish, bobomning tug'ilgan kuni va mehmonlar — to'liq "
                    "yozuv, ikkinchi qism.mp4: 2 soatdan katta fayl qo'llab-quvvatlanmaydi",
                    false);
                return stage.overlay.panel();
            } },
        { "overlay-not-inserted", true,
            [](Stage& stage) {
                stage.overlay.show("Matn clipboard'da — Ctrl+V bosing", false);
                return stage.overlay.panel();
            } },
        { "overlay-cancelled", true,
            [](Stage& stage) {
                stage.overlay.show("Bekor qilindi", false);
                return stage.overlay.panel();
            } },
        { "overlay-failure-retry", true,
            [](Stage& stage) {
                stage.overlay.show("⚠️ Model yuklanmadi (kod 3) — menyuda «Qayta tanish»", false);
                return stage.overlay.panel();
            } },
        { "overlay-recovered", true,
            [](Stage& stage) {
                stage.overlay.show("1 ta tanilmagan yozuv bor — menyuda «Qayta tanish»", false);
                return stage.overlay.panel();
            } },
        { "overlay-copied", true,
            [](Stage& stage) {
                stage.overlay.show("Nusxalandi", false);
                return stage.overlay.panel();
            } },
        { "tray-menu", true,
            [](Stage& stage) {
                stage.trayMenu.setWaitingTakes(1);
                // popup() returns at once, while exec() would block here until the menu closed and
                // the widget could never be returned.
                stage.trayMenu.menu().popup(QPoint(40, 40));
                return static_cast<QWidget*>(&stage.trayMenu.menu());
            } },
        { "tray-menu-recent", true,
            [](Stage& stage) {
                // The submenu is opened on its own at the same spot, without going through its
                // parent. Its texts come from the Stage's recentTexts action, which mixes Latin,
                // Cyrillic and an emoji.
                stage.trayMenu.recentMenu().popup(QPoint(40, 40));
                return static_cast<QWidget*>(&stage.trayMenu.recentMenu());
            } },
        { "overlay-progress", true,
            [](Stage& stage) {
                // Progress is passed as a fraction, 0.42 here and 0.08 in the next scene, for a
                // middle and an early state.
                stage.overlay.showProgress("suhbat.mp3", 0.42, "Transkripsiya qilinmoqda…");
                return stage.overlay.panel();
            } },
        { "overlay-progress-long-name", true,
            [](Stage& stage) {
                stage.overlay.showProgress("2026-12-16 oilaviy yig'ilish, bobomning tug'ilgan kuni va mehmonlar.mp4",
                    0.08, "Audio ajratilmoqda…");
                return stage.overlay.panel();
            } },
        { "overlay-result-short", true,
            [](Stage& stage) {
                stage.overlay.showResult("Assalomu alaykum, bugun qalaysiz?");
                return stage.overlay.panel();
            } },
        { "overlay-result-two-lines", true,
            [](Stage& stage) {
                stage.overlay.showResult("Ertaga soat o'nda yig'ilish bor, iltimos, hisobotni tayyorlab keling.");
                return stage.overlay.panel();
            } },
        { "overlay-result-long", true,
            [](Stage& stage) {
                stage.overlay.showResult(longText());
                return stage.overlay.panel();
            } },
        { "donation", false,
            [](Stage& stage) {
                stage.donationWithCards.show();
                return stage.donationWithCards.window();
            } },
        { "donation-copied", false,
            [](Stage& stage) {
                stage.donationWithCards.show();
                // click() runs directly connected slots before it returns, so no wait follows
                // here, unlike in the import scenes.
                stage.donationWithCards.window()->findChild<QPushButton*>(QStringLiteral("copy1"))->click();
                return stage.donationWithCards.window();
            } },
        { "donation-no-cards", false,
            [](Stage& stage) {
                // A second window, since the cards are given to the constructor: this one got an
                // empty list and an empty name.
                stage.donationWithout.show();
                return stage.donationWithout.window();
            } },
        { "model-download-catalogue", false,
            [](Stage& stage) {
                // Sets the icon for the whole application, not just this window, so it stays in
                // place for windows shown later.
                QApplication::setWindowIcon(QIcon(QStringLiteral(TALQO_ICON_FILE)));
                stage.modelDownload.show();
                return stage.modelDownload.window();
            } },
        { "model-download-catalogue-open", true,
            [](Stage& stage) {
                stage.modelDownload.show();
                auto* list = child<QComboBox>(stage.modelDownload.window(), "catalogue");
                list->showPopup();
                // An opened list is a top-level window of its own, so the view's window is
                // returned; the dialog's window would be the wrong widget.
                return list->view()->window();
            } },
        { "model-import", false,
            [](Stage& stage) {
                stage.importDialog.show(nullptr);
                return stage.importDialog.window();
            } },
        { "model-import-checked", false, [](Stage& stage) { return showChecked(stage, stage.importDialog, false); } },
        { "model-import-converting", false,
            [](Stage& stage) {
                QWidget* window = showChecked(stage, stage.importDialog, false);
                child<QPushButton>(window, "addButton")->click();
                auto* line = child<QLabel>(window, "stageLabel");
                // Only the beginning is compared, so the rest of the line may change as the work
                // advances. The Stage never answers the trial that ends an import, so the dialog
                // does not run on to completion.
                stage.mainLoop.waitUntil([line] { return line->text().startsWith(QStringLiteral("O'girilmoqda")); });
                return window;
            } },
        { "model-import-failed", false,
            [](Stage& stage) {
                // Uses a dialog of its own, so an import still pending in the other one cannot
                // show up here.
                QWidget* window = showChecked(stage, stage.failingImportDialog, true);
                // A disabled button ignores click(), so the scene relies on the check letting the
                // shortened weights through and on the failure coming only during the import.
                child<QPushButton>(window, "addButton")->click();
                auto* bar = child<ModelProgressBar>(window, "bar");
                // A bar that was never shown is invisible too, so this counts on the click having
                // shown it before returning.
                stage.mainLoop.waitUntil([bar] { return !bar->isVisible(); });
                return window;
            } },
        { "welcome", false,
            [](Stage& stage) {
                // One permission missing and the other given, so both states appear in one
                // picture.
                stage.microphone.setStatus(MicrophoneAuthorization::denied);
                stage.inputTrust.trusted = true;
                // The application's own icon, as the application sets it.
                QApplication::setWindowIcon(QIcon(QStringLiteral(TALQO_ICON_FILE)));
                stage.welcome.show();
                return stage.welcome.window();
            } },
        { "welcome-granted", false,
            [](Stage& stage) {
                // Changes the microphone alone; input trust keeps the value it already has.
                stage.microphone.setStatus(MicrophoneAuthorization::authorized);
                stage.welcome.setHotkeyText("Ctrl+Shift+Space");
                stage.welcome.show();
                return stage.welcome.window();
            } },
        { "welcome-long-hotkey", false,
            [](Stage& stage) {
                // The reverse of "welcome": input trust is missing here, and the microphone's
                // status is left as it was.
                stage.inputTrust.trusted = false;
                stage.welcome.setHotkeyText("Ctrl+Alt+Shift+Super+Backspace");
                stage.welcome.show();
                return stage.welcome.window();
            } },
        { "welcome-wayland", false,
            [](Stage& stage) {
                QApplication::setWindowIcon(QIcon(QStringLiteral(TALQO_ICON_FILE)));
                stage.welcome.setWaylandShortcut("talqo --toggle");
                stage.welcome.show();
                return stage.welcome.window();
            } },
        // A program outside PATH, in a folder whose name needs quotes, just copied.
        { "welcome-wayland-path-copied", false,
            [](Stage& stage) {
                stage.welcome.setWaylandShortcut("'/home/foydalanuvchi/Ilovalar/Talqo ilovasi/bin/talqo' --toggle");
                stage.welcome.show();
                stage.welcome.window()->findChild<QPushButton*>(QStringLiteral("waylandCopy"))->click();
                return stage.welcome.window();
            } },
        // GNOME 48 or KDE: the desktop bound the hotkey over every window.
        { "welcome-wayland-desktop-hotkey", false,
            [](Stage& stage) {
                stage.welcome.setWaylandShortcut("talqo --toggle");
                // Passed as a function with an optional result, so the window gets the hotkey by
                // calling it.
                stage.welcome.setDesktopHotkey([] { return std::optional<std::string>("Ctrl+Alt+D"); });
                stage.welcome.show();
                return stage.welcome.window();
            } },
        { "settings-keyboard-permission", false,
            [](Stage& stage) {
                plugMicrophones(stage.audioHardware, 1);
                // A separate settings window, because the hooks are fixed at construction: this
                // one has a keyboard permission function, which answers false, where
                // settingsWindow has null.
                stage.settingsAskingKeyboard.show();
                return stage.settingsAskingKeyboard.window();
            } },
        { "settings", false,
            [](Stage& stage) {
                plugMicrophones(stage.audioHardware, 1);
                return showSettings(stage, 0);
            } },
        { "settings-words", false,
            [](Stage& stage) {
                // Both calls return a failure text, so the joined string is empty only if both
                // files were saved. They are written before the window is shown. The last
                // replacement, "ee", has an empty right-hand side.
                const std::string failure = WordFiles::saveDictionary({ "Toshkent", "TATU", "Mirzo Ulugʻbek",
                                                "Samarqand davlat universiteti", "ChatGPT" })
                    + WordFiles::saveReplacements({ { "TATU", "Toshkent axborot texnologiyalari universiteti" },
                        { "chat jipiti", "ChatGPT" }, { "ee", "" } });
                // No window means no picture. The cast is needed because both returns of the
                // lambda must have the same type, and a bare nullptr would not.
                if (!failure.empty())
                    return static_cast<QWidget*>(nullptr);
                stage.store.setBoolean("text.spokenCommands", true);
                stage.wordsWindow.show();
                return stage.wordsWindow.window();
            } },
        { "settings-models-open", true,
            [](Stage& stage) {
                plugMicrophones(stage.audioHardware, 1);
                QWidget* window = showSettings(stage, 0);
                auto* list = child<QComboBox>(window, "modelPopup");
                // The combo box has to be on screen first, as its list is placed relative to it.
                list->showPopup();
                return list->view()->window();
            } },
        { "settings-bluetooth", false,
            [](Stage& stage) {
                plugMicrophones(stage.audioHardware, 1);
                return showSettings(stage, 2);
            } },
        { "settings-default-bluetooth", false,
            [](Stage& stage) {
                plugMicrophones(stage.audioHardware, 2);
                return showSettings(stage, 0);
            } },
        { "settings-recording-refused", false,
            [](Stage& stage) {
                plugMicrophones(stage.audioHardware, 1);
                QWidget* window = showSettings(stage, 3);
                // Puts the button into recording, so that the key sent below is taken as a new
                // hotkey.
                window->findChild<QPushButton*>(QStringLiteral("hotkeyButton"))->click();
                // A plain X, which the key rule refuses.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, 53, 0x78, 0, QStringLiteral("x"));
                // Delivered straight to the window, whatever has the keyboard focus, and handled
                // before the call returns, so the event can live on the stack. Its native values
                // follow X11: keycode 53 and keysym 0x78, which is a small x.
                QApplication::sendEvent(window, &press);
                return window;
            } },
        { "settings-long-hotkey", false,
            [](Stage& stage) {
                plugMicrophones(stage.audioHardware, 1);
                // 0xff08 is the X keysym of Backspace, and the mask puts all hotkey modifiers on
                // at once. The window keeps this hotkey afterwards, so a later scene on the same
                // Stage shows it as well.
                stage.settingsWindow.update(HotKeyConfig { 0xff08, KeyModifier::hotkeyMask, "Backspace" });
                return showSettings(stage, 0);
            } },
        { "settings-no-microphone", false,
            [](Stage& stage) {
                // The list and the default go together: a default left at 1 would name a device
                // that is no longer there, while 0 is the id of none.
                stage.audioHardware.devicesInOrder.clear();
                stage.audioHardware.defaultInput = 0;
                return showSettings(stage, 0);
            } },
    };
}

} // namespace talqo::screenshots
