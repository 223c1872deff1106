#pragma once

#include "app/shell/StatusMenu.h"
#include "platform/Installed.h"
#include "platform/fake/FakeAppPaths.h"
#include "platform/fake/FakeAudioHardware.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeHttpTransfer.h"
#include "platform/fake/FakeInputTrust.h"
#include "platform/fake/FakeMainLoop.h"
#include "platform/fake/FakeMicrophoneAccess.h"
#include "platform/fake/MemorySettingsStore.h"
#include "platform/fake/RecordingSystemLog.h"
#include "platform/linux/x11/X11KeyCapture.h"
#include "ui/DonationWindow.h"
#include "ui/ModelDownloadWindow.h"
#include "ui/ModelImportDialog.h"
#include "ui/PanelOverlay.h"
#include "ui/SettingsWindow.h"
#include "ui/WelcomeWindow.h"
#include "ui/WordsWindow.h"

#include <QTemporaryDir>

namespace talqo::screenshots {

// The windows the scenes show, over fake services. Made after the
// QApplication and gone before it.
struct Stage {
    FakeMainLoop mainLoop;
    MemorySettingsStore store;
    RecordingSystemLog systemLog;
    FakeClipboard clipboard;
    Install<MainLoop> installMainLoop { mainLoop };
    Install<SettingsStore> installSettings { store };
    Install<SystemLog> installSystemLog { systemLog };
    Install<Clipboard> installClipboard { clipboard };
    // The log of the windows goes to a folder of the run's own.
    QTemporaryDir home;
    FakeAppPaths paths { home.path().toStdString(), home.path().toStdString(), home.path().toStdString() };
    Install<AppPaths> installPaths { paths };
    FakeMicrophoneAccess microphone;
    FakeInputTrust inputTrust;
    FakeAudioHardware audioHardware;
    Install<MicrophoneAccess> installMicrophone { microphone };
    Install<InputTrust> installInputTrust { inputTrust };
    Install<AudioHardware> installAudioHardware { audioHardware };
    // The scenes press keys on the private X server, as a user would.
    X11KeyCapture keyCapture;
    Install<KeyCapture> installKeyCapture { keyCapture };

    PanelOverlay overlay;
    // Placeholder numbers that no one could take for real ones.
    DonationWindow donationWithCards { {
                                           { "HUMO", "1111222233334444", QColor(20, 150, 200) },
                                           { "VISA", "5555666677778888", QColor(35, 45, 125) },
                                           { "UZCARD", "9999000011112222", QColor(30, 150, 100) },
                                       },
        QStringLiteral("Namuna Egasi") };
    DonationWindow donationWithout { {}, QString() };
    WelcomeWindow welcome { { [] { return true; }, [](bool) { return true; } }, [] { return false; } };
    // The trials of imported models, left unanswered so that an import stays at its last stage.
    std::vector<std::function<void(ModelImport::TrialOutcome)>> trials;
    // Imports of local folders only: the Hub answers nothing.
    ModelImportHooks importing()
    {
        return { .makeTransfer = [] { return std::make_unique<FakeHttpTransfer>(); },
            .trial = [this](std::filesystem::path,
                         std::function<void(ModelImport::TrialOutcome)> done) { trials.push_back(std::move(done)); },
            .hubBase = HubAddress::kDefaultBase,
            .chooseFolder = [](QWidget*) { return std::optional<std::filesystem::path>(); } };
    }
    ModelImportDialog importDialog { importing() };
    ModelImportDialog failingImportDialog { importing() };
    // A build without a model address: nothing is downloaded.
    ModelDownloadWindow modelDownload { [](const ModelEntry&) { return std::unique_ptr<ModelDownloader>(); },
        ModelDownloadWindowHooks { .addressConfigured = false, .importing = importing() } };
    SettingsWindow settingsWindow { HotKeyConfig::defaultValue(),
        { { [] { return true; }, [](bool) { return true; } }, nullptr, [](QWidget*) {}, [](const ModelEntry&) {},
            [](QWidget*, const std::string&) { return false; }, [] { return false; }, ModelCatalogue::entries(),
            importing(), nullptr, nullptr, [] {
                return SettingsWindow::Hooks::Acceleration { { "AMD Radeon 780M (RADV PHOENIX)" },
                    "AMD Radeon 780M (RADV PHOENIX)", {} };
            } } };
    WordsWindow wordsWindow { [](QWidget*) { return std::optional<std::filesystem::path>(); } };
    // Under a desktop that asks before keys are sent (a portal), not asked yet.
    SettingsWindow settingsAskingKeyboard { HotKeyConfig::defaultValue(),
        { { [] { return true; }, [](bool) { return true; } }, nullptr, [](QWidget*) {}, [](const ModelEntry&) {},
            [](QWidget*, const std::string&) { return false; }, [] { return false; }, ModelCatalogue::entries(),
            importing(), [] { return false; }, [] {}, [] {
                return SettingsWindow::Hooks::Acceleration { {}, "CPU",
                    { "Intel(R) Iris(R) Xe Graphics (RPL-P) / Intel open-source Mesa driver Mesa 22.3.6" } };
            } } };
    // The tray menu with a take waiting and some texts in the history.
    StatusMenu trayMenu { "Ctrl+Alt+D",
        StatusMenu::Actions { .toggle = [] {},
            .openFileTranscribe = [] {},
            .openSettings = [] {},
            .openLog = [] {},
            .checkPermissions = [] {},
            .openWelcome = [] {},
            .quit = [] {},
            .retry = [] {},
            .recentTexts =
                [] {
                    return std::vector<std::string> { "Salom dunyo",
                        "Ertaga soat o'nda majlis bo'ladi, hisobotni ham olib keling, iltimos.", "Бугун ҳаво жуда яхши",
                        "Rahmat \U0001F44D\U0001F3FD", "Xayrli tong!" };
                },
            .copy = [](const std::string&) {},
            .clearHistory = [] {},
            .keepsHistory = [] { return true; },
            .setKeepHistory = [](bool) {},
            .pushToTalk = [] { return false; },
            .setPushToTalk = [](bool) {} } };
};

} // namespace talqo::screenshots
