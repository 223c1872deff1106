/*
 * Builds the application's windows together over one set of fake services, so that a test can show
 * any of them with fixed contents. The services are installed before the windows are constructed
 * and removed after them, which depends on the order of the members. The hooks handed to the
 * windows do nothing or answer as a cancelled or refused choice would. showSettings() is the way
 * to open the settings window when its microphone list has to be filled.
 */
#pragma once

#include "FakePlatform.h"
#include "model/ModelCatalogue.h"
#include "platform/KeyModifier.h"
#include "platform/fake/FakeAudioHardware.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeInputTrust.h"
#include "platform/fake/FakeMicrophoneAccess.h"
#include "ui/DonationWindow.h"
#include "ui/ModelDownloadWindow.h"
#include "ui/ModelImportDialog.h"
#include "ui/PanelOverlay.h"
#include "ui/SettingsWindow.h"
#include "ui/WelcomeWindow.h"
#include "ui/WordsWindow.h"

#include <QComboBox>

namespace talqo::test {

// The windows over fake services: microphones with a warning to show, the
// keyboard permission row of a desktop that asks, a GPU with a long name.
struct WindowStage {
    FakePlatform platform;
    FakeClipboard clipboard;
    FakeMicrophoneAccess microphone;
    FakeInputTrust trust;
    FakeAudioHardware hardware;
    Install<Clipboard> installClipboard { clipboard };
    Install<MicrophoneAccess> installMicrophone { microphone };
    Install<InputTrust> installTrust { trust };
    Install<AudioHardware> installHardware { hardware };

    WindowStage()
    {
        // A constructor's body runs after all members are built, the windows included. The devices
        // are therefore in place for a window that reads them when shown, not for one that reads
        // them while being constructed.
        hardware.devicesInOrder = {
            { 1, std::vector<std::uint32_t> { 2 }, "alsa_input.pci-builtin", "Built-in Audio Analog Stereo",
                AudioDeviceKind::builtIn },
            { 2, std::vector<std::uint32_t> { 1 }, "bluez_input.headset", "Sony WH-1000XM4", AudioDeviceKind::bluetooth },
        };
        // Makes the Bluetooth headset the default input instead of the built-in microphone.
        hardware.defaultInput = 2;
    }

    // Static, so it needs nothing from the stage and can be called while the members are still
    // being initialised. The transfer is a null pointer, the trial never calls back, and the
    // folder choice is empty, as after a cancelled dialog.
    static ModelImportHooks importing()
    {
        return { .makeTransfer = [] { return std::unique_ptr<HttpTransfer>(); },
            .trial = [](std::filesystem::path, std::function<void(ModelImport::TrialOutcome)>) {},
            .hubBase = HubAddress::kDefaultBase,
            .chooseFolder = [](QWidget*) { return std::optional<std::filesystem::path>(); } };
    }

    // Called from the initialiser of a member, so it must not read members declared after that
    // one. It reads none.
    SettingsWindow::Hooks settingsHooks()
    {
        SettingsWindow::Hooks hooks;
        hooks.loginItem = { [] { return false; }, [](bool) { return true; } };
        hooks.refusalAlert = [](QWidget*) {};
        hooks.downloadModel = [](const ModelEntry&) {};
        hooks.confirmDelete = [](QWidget*, const std::string&) { return false; };
        hooks.recognising = [] { return false; };
        hooks.importing = importing();
        hooks.keyboardGranted = [] { return false; };
        hooks.askKeyboard = [] {};
        hooks.acceleration = [] {
            return SettingsWindow::Hooks::Acceleration { { "AMD Radeon 780M (RADV PHOENIX)" },
                "AMD Radeon 780M (RADV PHOENIX)", { "Intel(R) Iris(R) Xe Graphics (RPL-P)" } };
        };
        return hooks;
    }

    PanelOverlay overlay;
    DonationWindow donation { { { "HUMO", "1111222233334444", QColor(20, 150, 200) },
                                  { "VISA", "5555666677778888", QColor(35, 45, 125) },
                                  { "UZCARD", "9999000011112222", QColor(30, 150, 100) } },
        QStringLiteral("Namuna Egasi") };
    // The counterpart of the window above, with an empty card list.
    DonationWindow noCards { {}, QString() };
    WelcomeWindow welcome { { [] { return true; }, [](bool) { return true; } }, [] { return false; } };
    SettingsWindow settings { HotKeyConfig { 0xff08, KeyModifier::hotkeyMask, "Backspace" }, settingsHooks() };
    WordsWindow words { [](QWidget*) { return std::optional<std::filesystem::path>(); } };
    ModelImportDialog importDialog { importing() };
    // The factory gives a null downloader, so this window is there to be looked at and not to run
    // a download.
    ModelDownloadWindow download { [](const ModelEntry&) { return std::unique_ptr<ModelDownloader>(); },
        ModelDownloadWindowHooks { .askToStop = [](QWidget*) { return false; },
            .chooseFile = [](QWidget*) { return std::optional<std::filesystem::path>(); },
            .addressConfigured = false,
            .catalogue = ModelCatalogue::entries(),
            .importing = importing() } };
};

// Shows the settings window and lets the device list, asked on a worker, arrive.
inline QWidget* showSettings(WindowStage& stage)
{
    stage.settings.show();
    // Looked up after show(), as a window may build its controls only then.
    auto* microphones = stage.settings.window()->findChild<QComboBox*>(QStringLiteral("micPopup"));
    // The popup becoming enabled is the sign that the worker's list has arrived, so the loop runs
    // until that happens.
    stage.platform.mainLoop.waitUntil([microphones] { return microphones->isEnabled(); });
    return stage.settings.window();
}

} // namespace talqo::test
