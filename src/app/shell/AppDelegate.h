#pragma once

#include "app/logic/DictationCycle.h"
#include "app/logic/InstanceRequest.h"
#include "app/shell/StatusMenu.h"
#include "audio/Recorder.h"
#include "core/NotificationCenter.h"
#include "filetranscribe/FileTranscriber.h"
#include "hotkey/HotKey.h"
#include "hotkey/HotKeyConfig.h"
#include "ui/ModelDownloadWindow.h"
#include "ui/PanelOverlay.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace talqo {

class FileDialogs;
class MediaReaders;
class Overlay;
class SettingsWindow;
class WelcomeWindow;

// The application: the tray menu, the hotkey and the dictation cycle, the
// first-launch onboarding, and the windows, each made on first use and kept.
// Lives for the whole process; main thread only.
class AppDelegate final {
public:
    // hubTransfers: the transfers that import fine-tunes from the Hugging Face Hub; none, and nothing is imported.
    AppDelegate(MediaReaders& media, FileDialogs& dialogs, ModelDownloadWindow::DownloaderFactory makeDownloader,
        PanelOverlay::Stacking overlays = PanelOverlay::Stacking::managed, HttpTransferFactory hubTransfers = {});
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // The tray menu, the hotkey, then the model check and the onboarding.
    void start();
    // Releases the model; after quit() there is nothing left to release.
    void stop();
    // A request of this launch's command line or of a later launch.
    void handle(const InstanceRequest& request);
    // A file opened with the application; any path, the transcriber judges it.
    void openFile(const std::filesystem::path& path);
    // The command the welcome window tells the user to bind to a desktop
    // shortcut, for sessions (Wayland) whose keys the hotkey cannot see.
    void setWaylandShortcut(std::optional<std::string> command) { m_waylandShortcut = std::move(command); }

    // The menu's actions.
    void toggle();
    void retry();
    void clearHistory();
    void openFileTranscribe();
    void openSettings();
    void openLog();
    void checkPermissions();
    void openWelcome();
    void quit();

    StatusMenu* statusMenu() const { return m_statusItem.get(); }
    ModelDownloadWindow& modelDownload();
    SettingsWindow& settings();
    WelcomeWindow& welcome();

private:
    void startOnboardingIfNeeded();
    void saveHotkey(const HotKeyConfig& config);
    // Follows the cycle: the retry entry's count, and Escape grabbed only
    // while there is a take to cancel.
    void cycleChanged();
    // What the model windows import fine-tunes with.
    ModelImportHooks importHooks() const;

    ModelDownloadWindow::DownloaderFactory m_makeDownloader;
    HttpTransferFactory m_hubTransfers;
    std::unique_ptr<StatusMenu> m_statusItem;
    Recorder m_rec;
    std::unique_ptr<Overlay> m_overlay;
    FileTranscriber m_fileXcriber;
    HotKey m_hotkey;
    HotKeyConfig m_hkConfig;
    DictationCycle m_cycle;
    std::unique_ptr<ModelDownloadWindow> m_modelDownload;
    std::unique_ptr<SettingsWindow> m_settings;
    std::unique_ptr<WelcomeWindow> m_welcome;
    ObserverId m_hotkeyObserver = 0;
    ObserverId m_releaseObserver = 0;
    bool m_cancelKeyGrabbed = false;
    std::optional<std::string> m_waylandShortcut;
};

} // namespace talqo
