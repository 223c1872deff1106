#include "ui/ModelDownloadWindow.h"

#include "model/ByteCountFormat.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace talqo {
namespace {

const QColor kErrorColor(255, 59, 48);

// Frames are given with the origin at the bottom left, y upwards; Qt counts from the top.
void place(QWidget* widget, int x, int y, int w, int h, int contentHeight)
{
    widget->setGeometry(x, contentHeight - y - h, w, h);
}

QFont systemFont(int pixelSize, QFont::Weight weight = QFont::Normal)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QString fmt(std::int64_t bytes)
{
    return QString::fromStdString(ByteCountFormat::text(bytes));
}

} // namespace

ModelDownloadWindow::ModelDownloadWindow(DownloaderFactory makeDownloader, StopQuestion askToStop)
    : m_makeDownloader(std::move(makeDownloader))
    , m_askToStop(std::move(askToStop))
{
}

ModelDownloadWindow::~ModelDownloadWindow() = default;

void ModelDownloadWindow::setOnReady(std::function<void()> onReady)
{
    m_onReady = std::move(onReady);
}

void ModelDownloadWindow::show()
{
    if (!m_window)
        build();
    if (const QScreen* screen = m_window->screen())
        m_window->move(screen->availableGeometry().center() - m_window->rect().center());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    if (!m_isDownloading && !m_failed)
        beginDownload();
}

void ModelDownloadWindow::build()
{
    m_window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_window->setWindowTitle(QStringLiteral("Talqo"));
    m_window->setFixedSize(W, H);
    m_window->installEventFilter(this);
    QWidget* content = m_window.get();

    auto* icon = new QLabel(content);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setAlignment(Qt::AlignCenter);
    // An icon never comes larger than asked for, but may come smaller: fill the square, keeping proportions.
    QPixmap image = QApplication::windowIcon().pixmap(56, 56);
    if (!image.isNull()) {
        const qreal ratio = image.devicePixelRatio();
        image = image.scaled(QSize(56, 56) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(ratio);
    }
    icon->setPixmap(image);
    place(icon, 202, 172, 56, 56, H);

    auto* title = new QLabel(QStringLiteral("Til modeli yuklab olinmoqda"), content);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(systemFont(16, QFont::DemiBold));
    title->setAlignment(Qt::AlignCenter);
    place(title, 20, 142, 420, 22, H);

    m_noteLabel = new QLabel(QStringLiteral("Bu faqat bir marta bajariladi. Model ~785 MB — internet tezligiga qarab "
                                            "5–20 daqiqa olishi mumkin. Ulanish uzilsa, o'sha joydan davom etadi."),
        content);
    m_noteLabel->setObjectName(QStringLiteral("noteLabel"));
    m_noteLabel->setWordWrap(true);
    m_noteLabel->setFont(systemFont(11));
    m_noteLabel->setAlignment(Qt::AlignCenter);
    place(m_noteLabel, 30, 100, 400, 34, H);

    m_bar = new QProgressBar(content);
    m_bar->setObjectName(QStringLiteral("bar"));
    m_bar->setTextVisible(false);
    place(m_bar, 30, 84, 400, 12, H);

    m_statusLabel = new QLabel(QStringLiteral("Ulanmoqda…"), content);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setFont(systemFont(11));
    place(m_statusLabel, 30, 62, 400, 16, H);

    m_actionButton = new QPushButton(QStringLiteral("Bekor qilish"), content);
    m_actionButton->setObjectName(QStringLiteral("actionButton"));
    place(m_actionButton, 300, 20, 130, 30, H);
    connect(m_actionButton, &QPushButton::clicked, this, [this] { actionPressed(); });

    const QColor secondary = m_window->palette().color(QPalette::PlaceholderText);
    for (QLabel* label : { m_noteLabel, m_statusLabel }) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, secondary);
        label->setPalette(palette);
    }
    setDeterminate(false);
}

void ModelDownloadWindow::beginDownload()
{
    if (m_isDownloading)
        return;
    m_isDownloading = true;
    m_failed = false;

    m_actionButton->setText(QStringLiteral("Bekor qilish"));
    setStatusColor(m_window->palette().color(QPalette::PlaceholderText));
    m_statusLabel->setText(QStringLiteral("Ulanmoqda…"));
    setDeterminate(false);

    // The last attempt has ended or was cancelled; a new downloader resumes from its partial file.
    m_downloader.reset();
    m_downloader = m_makeDownloader();
    const QPointer<ModelDownloadWindow> self(this);
    m_downloader->setOnProgress([self](std::int64_t received, std::int64_t total, double speed) {
        if (self)
            self->progress(received, total, speed);
    });
    m_downloader->setOnFinish([self](const std::optional<ModelDownloader::Error>& error) {
        if (self)
            self->finish(error);
    });
    m_downloader->start();
}

void ModelDownloadWindow::progress(std::int64_t received, std::int64_t total, double speed)
{
    // A bar takes no value beyond its maximum: more bytes than the total show as full.
    const double fraction
        = total > 0 ? std::clamp(static_cast<double>(received) / static_cast<double>(total), 0.0, 1.0) : 0.0;
    m_barValue = static_cast<int>(fraction * kBarSteps);
    setDeterminate(true);
    m_statusLabel->setText(fmt(received) + QStringLiteral(" / ") + fmt(total) + QStringLiteral("  ·  ")
        + fmt(static_cast<std::int64_t>(speed)) + QStringLiteral("/s"));
}

void ModelDownloadWindow::finish(const std::optional<ModelDownloader::Error>& error)
{
    m_isDownloading = false;
    if (error) {
        m_failed = true;
        setDeterminate(true);
        setStatusColor(kErrorColor);
        m_statusLabel->setText(QString::fromStdString(ModelDownloader::description(*error)));
        m_noteLabel->setText(
            QStringLiteral("Yuklangan qism saqlanib qoldi — qayta urinilganda o'sha joydan davom etadi."));
        m_actionButton->setText(QStringLiteral("Qayta urinish"));
        return;
    }
    m_barValue = kBarSteps;
    setDeterminate(true);
    m_statusLabel->setText(QStringLiteral("Tayyor!"));
    m_window->hide();
    if (m_onReady)
        m_onReady();
}

void ModelDownloadWindow::actionPressed()
{
    if (m_failed) {
        beginDownload();
        return;
    }
    if (!m_askToStop(m_window.get()))
        return;
    if (m_downloader)
        m_downloader->cancel();
    m_isDownloading = false;
    m_window->hide();
}

bool ModelDownloadWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get() && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ModelDownloadWindow::setDeterminate(bool determinate)
{
    // A range of 0 to 0 is Qt's busy bar, which animates by itself.
    m_bar->setRange(0, determinate ? kBarSteps : 0);
    m_bar->setValue(determinate ? m_barValue : 0);
}

void ModelDownloadWindow::setStatusColor(const QColor& color)
{
    QPalette palette = m_statusLabel->palette();
    palette.setColor(QPalette::WindowText, color);
    m_statusLabel->setPalette(palette);
}

} // namespace talqo
