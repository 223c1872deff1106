#pragma once

#include "model/ModelCatalogue.h"
#include "model/ModelDownloader.h"
#include "model/ModelFileInstaller.h"
#include "model/ModelStore.h"
#include "ui/ModelFileDialog.h"
#include "ui/ModelImportHooks.h"
#include "ui/StopDownloadAlert.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class QColor;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace talqo {

class ModelImportDialog;
class ModelProgressBar;

// What the window asks the user and the build; tests replace them.
struct ModelDownloadWindowHooks {
    // Asks whether to stop the running download; true means stop.
    std::function<bool(QWidget* window)> askToStop = StopDownloadAlert::ask;
    // Asks for a model file the user already has; none when cancelled.
    std::function<std::optional<std::filesystem::path>(QWidget* window)> chooseFile = ModelFileDialog::choose;
    // With a real model address the window downloads that model at once;
    // without one it offers the catalogue and a model file of the user's.
    bool addressConfigured = ModelStore::isAddressConfigured();
    // The models offered, the one first preselected unless the recommended one is there.
    std::vector<ModelEntry> catalogue = ModelCatalogue::entries();
    // Makes the fine-tunes of the catalogue and those the user adds.
    ModelImportHooks importing = {};
};

// The window that provides the model: it drives the one-time download of the
// configured model, or of the catalogue model the user picks when the build
// has no address (progress while it runs, the error and a retry button when it
// fails; a fine-tune is imported rather than downloaded), or installs a model
// file the user chooses or one added from the Hugging Face Hub, and runs
// onReady once the model is in place. Built on the first show() and kept;
// main thread only.
class ModelDownloadWindow final : public QObject {
    Q_DECLARE_TR_FUNCTIONS(ModelDownloadWindow)

public:
    // Makes the downloader of each attempt at an entry.
    using DownloaderFactory = std::function<std::unique_ptr<ModelDownloader>(const ModelEntry& entry)>;

    explicit ModelDownloadWindow(DownloaderFactory makeDownloader, ModelDownloadWindowHooks hooks = {});
    ~ModelDownloadWindow() override;

    // Brings the window to the front and begins a download unless one runs,
    // the last one failed, a chosen file is being installed or the build has no
    // model address (then the user picks one).
    void show();
    // Brings the window to the front and downloads this entry, which becomes
    // the chosen model once it is in place; a running download goes on instead.
    void download(const ModelEntry& entry);
    // Runs once after the model is in place, after the window has closed.
    void setOnReady(std::function<void()> onReady);

    // The window once built, else null.
    QWidget* window() const { return m_window.get(); }

protected:
    // The window has no close button and ignores every request to close.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int W = 560;
    static constexpr int H = 250;

    void bringToFront();

    void build();
    void showCatalogue();
    void beginDownload();
    // The download of a fine-tune entry: its import.
    void beginImport();
    void importFinished(const std::optional<std::string>& failure);
    void openImportDialog();
    void actionPressed();
    void chooseFile();
    void progress(std::int64_t received, std::int64_t total, double speed);
    void waiting();
    void finish(const std::optional<ModelDownloader::Error>& error);
    void fileInstalled(const std::optional<std::string>& failure);
    void fail(const QString& description);
    // The model is in place: chosen names it.
    void succeed(std::string_view chosen);
    // The buttons that fit the state: retry or stop, and the file choice when nothing runs.
    void updateButtons();
    // Sets the status line, wrapped where it is long.
    void setStatus(const QString& text, const QColor& color);

    DownloaderFactory m_makeDownloader;
    ModelDownloadWindowHooks m_hooks;

    std::unique_ptr<QWidget> m_window;
    QLabel* m_title = nullptr;
    ModelProgressBar* m_bar = nullptr;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_noteLabel = nullptr;
    QPushButton* m_actionButton = nullptr;
    QPushButton* m_chooseButton = nullptr;
    QComboBox* m_catalogue = nullptr;
    QPushButton* m_hubButton = nullptr;

    // The entry being downloaded or last tried; none while the user picks one.
    std::optional<ModelEntry> m_entry;
    std::unique_ptr<ModelDownloader> m_downloader;
    std::unique_ptr<ModelFileInstaller> m_installer;
    // The last import of a fine-tune entry, kept after its end until the next one.
    std::unique_ptr<ModelImport> m_import;
    std::unique_ptr<ModelImportDialog> m_importDialog;
    bool m_failed = false;
    bool m_isDownloading = false;
    std::function<void()> m_onReady;
};

} // namespace talqo
