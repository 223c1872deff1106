#include "app/shell/AppDelegate.h"

#include "app/logic/LogFile.h"
#include "app/logic/LoginItem.h"
#include "app/logic/Onboarding.h"
#include "app/logic/PushToTalk.h"
#include "app/shell/ClearHistoryAlert.h"
#include "core/TovraLog.h"
#include "history/TakeHistory.h"
#include "hotkey/HotKeyStore.h"
#include "model/ModelStore.h"
#include "model/import/RecognizerTrial.h"
#include "platform/HotKeyRegistrar.h"
#include "platform/InputTrust.h"
#include "platform/Installed.h"
#include "recognition/PrefsDevice.h"
#include "recognition/RecognitionDevices.h"
#include "recognition/Whisper.h"
#include "recognition/WhisperRecognizer.h"
#include "ui/PanelOverlay.h"
#include "ui/SettingsWindow.h"
#include "ui/WelcomeWindow.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace talqo {
namespace {

LoginItemHooks loginItemHooks()
{
    return { [] { return LoginItem::isEnabled(); }, [](bool on) { return LoginItem::set(on); } };
}

std::vector<std::string> newestTexts()
{
    std::vector<std::string> texts;
    const std::vector<HistoryEntry> history = TakeHistory::load();
    for (auto it = history.rbegin(); it != history.rend() && texts.size() < StatusMenu::kRecentCount; ++it)
        texts.push_back(it->text);
    return texts;
}

} // namespace

AppDelegate::AppDelegate(MediaReaders& media, FileDialogs& dialogs,
    ModelDownloadWindow::DownloaderFactory makeDownloader, PanelOverlay::Stacking overlays,
    HttpTransferFactory hubTransfers)
    : m_makeDownloader(std::move(makeDownloader))
    , m_hubTransfers(std::move(hubTransfers))
    , m_overlay(std::make_unique<PanelOverlay>(overlays))
    , m_fileXcriber(std::make_unique<PanelOverlay>(overlays), media, dialogs, WhisperRecognizer::shared())
    , m_hkConfig(HotKeyStore::load())
    , m_cycle(
          m_rec, *m_overlay, [this] { return m_hkConfig.displayString(); }, [this] { modelDownload().show(); },
          WhisperRecognizer::shared())
{
}

AppDelegate::~AppDelegate()
{
    for (const ObserverId observer : { m_hotkeyObserver, m_releaseObserver }) {
        if (observer != 0)
            NotificationCenter::shared().removeObserver(observer);
    }
}

void AppDelegate::start()
{
    m_statusItem = std::make_unique<StatusMenu>(m_hkConfig.displayString(),
        StatusMenu::Actions {
            .toggle = [this] { toggle(); },
            .openFileTranscribe = [this] { openFileTranscribe(); },
            .openSettings = [this] { openSettings(); },
            .openLog = [this] { openLog(); },
            .checkPermissions = [this] { checkPermissions(); },
            .openWelcome = [this] { openWelcome(); },
            .quit = [this] { quit(); },
            .retry = [this] { retry(); },
            .recentTexts = newestTexts,
            .copy = [this](const std::string& text) { m_cycle.copy(text); },
            .clearHistory = [this] { clearHistory(); },
            .keepsHistory = [] { return TakeHistory::enabled(); },
            .setKeepHistory = [](bool on) { TakeHistory::setEnabled(on); },
            .pushToTalk = [] { return PushToTalk::enabled(); },
            .setPushToTalk = [](bool on) { PushToTalk::setEnabled(on); },
        });
    m_statusItem->show();
    installed<HotKeyRegistrar>().installBindingHandler([](const std::string& failure) {
        const std::optional<std::string> keys = installed<HotKeyRegistrar>().desktopBinding();
        TovraLog::write(failure.empty() && keys
                ? "hotkey: the desktop bound " + *keys + " (GlobalShortcuts portal)"
                : "hotkey: GlobalShortcuts portal: " + failure + " \u2014 talqo --toggle still works");
    });
    m_hotkey.install();
    m_hotkeyObserver = NotificationCenter::shared().addObserver(tovraHotkey, [this] { m_cycle.press(); });
    m_releaseObserver = NotificationCenter::shared().addObserver(tovraHotkeyReleased, [this] { m_cycle.release(); });
    m_cycle.setOnChange([this] { cycleChanged(); });
    m_cycle.recoverKeptTakes();

    if (ModelStore::isReady())
        startOnboardingIfNeeded();
    else
        modelDownload().show();
}

void AppDelegate::stop()
{
    WhisperRecognizer::shared().releaseNow();
}

void AppDelegate::handle(const InstanceRequest& request)
{
    for (const std::string& file : request.files)
        openFile(file);
    if (request.cancel)
        m_cycle.cancel();
    if (request.retry)
        retry();
    if (request.toggle)
        toggle();
}

void AppDelegate::openFile(const std::filesystem::path& path)
{
    // A file opened while the model is missing is not remembered.
    if (ModelStore::isReady())
        m_fileXcriber.transcribeFile(path);
    else
        modelDownload().show();
}

void AppDelegate::toggle()
{
    m_cycle.toggle();
}

void AppDelegate::retry()
{
    m_cycle.retry();
}

void AppDelegate::clearHistory()
{
    if (!ClearHistoryAlert::ask(nullptr))
        return;
    const std::string failure = TakeHistory::clear();
    TovraLog::write(failure.empty() ? "tarix tozalandi" : "tarix tozalanmadi: " + failure);
}

void AppDelegate::cycleChanged()
{
    if (m_statusItem)
        m_statusItem->setWaitingTakes(m_cycle.waitingTakes());
    HotKeyRegistrar& registrar = installed<HotKeyRegistrar>();
    if (m_cycle.isBusy() && !m_cancelKeyGrabbed) {
        const int status = registrar.grabCancelKey([this] { m_cycle.cancel(); });
        m_cancelKeyGrabbed = status == 0;
        if (!m_cancelKeyGrabbed)
            TovraLog::write("Escape ushlanmadi: " + std::to_string(status) + " \u2014 talqo --cancel ishlaydi");
    } else if (!m_cycle.isBusy() && m_cancelKeyGrabbed) {
        registrar.releaseCancelKey();
        m_cancelKeyGrabbed = false;
    }
}

void AppDelegate::openFileTranscribe()
{
    if (ModelStore::isReady())
        m_fileXcriber.selectAndTranscribe();
    else
        modelDownload().show();
}

void AppDelegate::openSettings()
{
    settings().show();
}

void AppDelegate::openLog()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(LogFile::prepare())));
}

void AppDelegate::checkPermissions()
{
    // X11 has no permission list to open: the welcome window shows whether
    // synthetic input works, with the microphone beside it.
    const bool trusted = installed<InputTrust>().isTrustedWithPrompt();
    TovraLog::write(
        trusted ? "ruxsatlar: boshqa oynalarga yozish ishlaydi" : "ruxsatlar: boshqa oynalarga yozib bo'lmaydi");
    openWelcome();
}

void AppDelegate::openWelcome()
{
    WelcomeWindow& window = welcome();
    window.setHotkeyText(m_hkConfig.displayString());
    window.setWaylandShortcut(m_waylandShortcut);
    window.show();
}

void AppDelegate::quit()
{
    WhisperRecognizer::shared().releaseNow();
    // exit(), not quit(): quit() first asks every window to close, and the
    // download window refuses, which would keep the process alive.
    QCoreApplication::exit(0);
}

ModelDownloadWindow& AppDelegate::modelDownload()
{
    if (!m_modelDownload) {
        ModelDownloadWindowHooks hooks;
        hooks.importing = importHooks();
        m_modelDownload = std::make_unique<ModelDownloadWindow>(m_makeDownloader, std::move(hooks));
        m_modelDownload->setOnReady([this] { startOnboardingIfNeeded(); });
    }
    return *m_modelDownload;
}

SettingsWindow& AppDelegate::settings()
{
    if (!m_settings) {
        SettingsWindow::Hooks hooks { .loginItem = loginItemHooks(),
            .hotkey = &m_hotkey,
            .downloadModel = [this](const ModelEntry& entry) { modelDownload().download(entry); },
            .recognising = [] { return WhisperRecognizer::shared().isRecognising(); },
            .importing = importHooks() };
        hooks.acceleration = [] {
            const DeviceChoice choice = currentDeviceChoice();
            const std::string last = Whisper::shared().lastDevice();
            return SettingsWindow::Hooks::Acceleration { choice.selectable, last.empty() ? choice.label : last,
                Prefs::brokenDevices() };
        };
        if (installed<InputTrust>().canPrompt()) {
            hooks.keyboardGranted = [] { return installed<InputTrust>().isTrusted(); };
            hooks.askKeyboard = [] { installed<InputTrust>().isTrustedWithPrompt(); };
        }
        m_settings = std::make_unique<SettingsWindow>(m_hkConfig, std::move(hooks));
        m_settings->setOnSave([this](const HotKeyConfig& config) { saveHotkey(config); });
    }
    return *m_settings;
}

ModelImportHooks AppDelegate::importHooks() const
{
    ModelImportHooks hooks;
    if (!m_hubTransfers)
        return hooks;
    hooks.makeTransfer = m_hubTransfers;
    // The new model is tried beside the one in use, which stays loaded.
    hooks.trial = recognizerTrial(WhisperRecognizer::shared());
    return hooks;
}

WelcomeWindow& AppDelegate::welcome()
{
    if (!m_welcome) {
        m_welcome = std::make_unique<WelcomeWindow>(loginItemHooks());
        m_welcome->setHotkeyText(m_hkConfig.displayString());
        m_welcome->setDesktopHotkey([] { return installed<HotKeyRegistrar>().desktopBinding(); });
    }
    return *m_welcome;
}

void AppDelegate::startOnboardingIfNeeded()
{
    Onboarding::startIfNeeded({
        .setLoginItem = [](bool on) { return LoginItem::set(on); },
        .showWelcome = [this] { openWelcome(); },
        .recheckInputTrust = [] { installed<InputTrust>().isTrustedWithPrompt(); },
    });
}

void AppDelegate::saveHotkey(const HotKeyConfig& config)
{
    m_hkConfig = config;
    HotKeyStore::save(config);
    m_hotkey.apply(config);
    if (m_statusItem)
        m_statusItem->setHotkeyDisplay(config.displayString());
    m_settings->update(config);
}

} // namespace talqo
