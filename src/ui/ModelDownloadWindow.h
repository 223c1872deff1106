#pragma once

#include "model/ModelDownloader.h"
#include "ui/StopDownloadAlert.h"

#include <QObject>

#include <functional>
#include <memory>

class QColor;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace talqo {

// The window that drives the one-time model download: progress while it
// runs, the error and a retry button when it fails, and onReady once the
// model is in place. Built on the first show() and kept; main thread only.
class ModelDownloadWindow final : public QObject {
public:
    // Makes the downloader of each attempt.
    using DownloaderFactory = std::function<std::unique_ptr<ModelDownloader>()>;
    // Asks whether to stop the running download; true means stop.
    using StopQuestion = std::function<bool(QWidget* window)>;

    explicit ModelDownloadWindow(DownloaderFactory makeDownloader, StopQuestion askToStop = StopDownloadAlert::ask);
    ~ModelDownloadWindow() override;

    // Brings the window to the front and begins a download unless one runs or the last one failed.
    void show();
    // Runs once after a successful download, after the window has closed.
    void setOnReady(std::function<void()> onReady);

    // The window once built, else null.
    QWidget* window() const { return m_window.get(); }

protected:
    // The window has no close button and ignores every request to close.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int W = 460;
    static constexpr int H = 250;
    // Steps of the determinate bar, which stands for the fractions 0 to 1.
    static constexpr int kBarSteps = 1000;

    void build();
    void beginDownload();
    void actionPressed();
    void progress(std::int64_t received, std::int64_t total, double speed);
    void finish(const std::optional<ModelDownloader::Error>& error);
    void setDeterminate(bool determinate);
    void setStatusColor(const QColor& color);

    DownloaderFactory m_makeDownloader;
    StopQuestion m_askToStop;

    std::unique_ptr<QWidget> m_window;
    QProgressBar* m_bar = nullptr;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_noteLabel = nullptr;
    QPushButton* m_actionButton = nullptr;
    int m_barValue = 0;

    std::unique_ptr<ModelDownloader> m_downloader;
    bool m_failed = false;
    bool m_isDownloading = false;
    std::function<void()> m_onReady;
};

} // namespace talqo
