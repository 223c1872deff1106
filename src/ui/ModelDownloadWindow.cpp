/*
 * Drives one window through getting a model: a direct download, the import of a fine-tune, a file
 * of the user's, or a separate import dialog. Each way ends in succeed(), which makes the model
 * the chosen one, hides the window and calls the ready callback. Failures of the first three go to
 * fail(), which leaves the window open with the reason. The state is spread over m_entry,
 * m_isDownloading, m_failed and m_installer, and updateButtons() derives the buttons from them. An
 * empty m_entry with nothing running means that the user still has to pick.
 */
#include "ui/ModelDownloadWindow.h"

#include "core/TovraLog.h"
#include "model/ByteCountFormat.h"
#include "ui/ModelImportDialog.h"
#include "ui/ModelProgressBar.h"
#include "ui/ModelWindowTexts.h"
#include "ui/UiLayout.h"
#include "ui/WideButton.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace talqo {
namespace {

// The least widths of the design's buttons, which grow with their texts.
constexpr int kActionWidth = 130;
constexpr int kIconSide = 56;

using UiLayout::secondaryColor;
using UiLayout::systemFont;

QString fmt(std::int64_t bytes)
{
    return QString::fromStdString(ByteCountFormat::text(bytes));
}

QString noteText()
{
    return ModelDownloadWindow::tr("Bu faqat bir marta bajariladi. Model ~785 MB — internet tezligiga qarab "
                                   "5–20 daqiqa olishi mumkin. Ulanish uzilsa, o'sha joydan davom etadi.");
}

QString failureNote()
{
    return ModelDownloadWindow::tr("Yuklangan qism saqlanib qoldi — qayta urinilganda o'sha joydan davom etadi.");
}

// The note while an entry downloads: the configured model's own, or the size of a catalogue one.
QString downloadNote(const ModelEntry& entry)
{
    // Tested first, so the configured model gets its own note whatever kind of entry it is.
    if (entry.id == ModelCatalogue::kConfiguredId)
        return noteText();
    if (entry.isFineTune())
        //: %1 is the model's title, %2 its size.
        return ModelDownloadWindow::tr(
            "%1 (%2) Hugging Face'dan yuklab olinib, shu kompyuterda o'giriladi va sinaladi.")
            .arg(QString::fromStdString(entry.title), fmt(entry.listedBytes));
    //: %1 is the model's title, %2 its size.
    return ModelDownloadWindow::tr("%1 (%2) bir marta yuklab olinadi. Ulanish uzilsa, o'sha joydan davom etadi.")
        .arg(QString::fromStdString(entry.title), fmt(entry.listedBytes));
}

} // namespace

ModelDownloadWindow::ModelDownloadWindow(DownloaderFactory makeDownloader, ModelDownloadWindowHooks hooks)
    : m_makeDownloader(std::move(makeDownloader))
    , m_hooks(std::move(hooks))
{
    // With a configured address the first catalogue entry is taken at once, and the first show()
    // downloads it without asking. Otherwise m_entry stays empty and show() offers the catalogue.
    if (m_hooks.addressConfigured && !m_hooks.catalogue.empty())
        m_entry = m_hooks.catalogue.front();
}

ModelDownloadWindow::~ModelDownloadWindow() = default;

void ModelDownloadWindow::setOnReady(std::function<void()> onReady)
{
    m_onReady = std::move(onReady);
}

void ModelDownloadWindow::show()
{
    bringToFront();
    // A running download, a file being installed or a failure on display is left as it is; the
    // call has only brought the window forward. After a failure it is the action button that
    // retries.
    if (m_isDownloading || m_failed || m_installer)
        return;
    if (m_hooks.addressConfigured && m_entry)
        beginDownload();
    else
        showCatalogue();
}

// Unlike show(), this also starts when the last attempt failed. A request made while a download or
// a file install runs is dropped, not queued.
void ModelDownloadWindow::download(const ModelEntry& entry)
{
    bringToFront();
    if (m_isDownloading || m_installer)
        return;
    m_entry = entry;
    beginDownload();
}

// The widgets exist only after build(), so show() and download() call this before they touch
// anything else.
void ModelDownloadWindow::bringToFront()
{
    if (!m_window)
        build();
    UiLayout::refit(m_window.get());
    UiLayout::centre(m_window.get());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void ModelDownloadWindow::build()
{
    // The flags leave out the close button, and eventFilter() stops close requests that come
    // another way, so the window is put away with hide() by succeed() or by a confirmed cancel.
    m_window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_window->setWindowTitle(QStringLiteral("Talqo"));
    m_window->installEventFilter(this);
    QWidget* content = m_window.get();
    auto* layout = new QVBoxLayout(content);
    UiLayout::setWindowMargins(layout);

    QLabel* icon = UiLayout::label(QString(), content, QStringLiteral("icon"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(UiLayout::windowIcon(kIconSide));
    icon->setMinimumHeight(kIconSide);
    icon->setAccessibleName(QStringLiteral("Talqo"));
    layout->addWidget(icon);

    m_title = UiLayout::label(tr("Til modeli yuklab olinmoqda"), content, QStringLiteral("title"),
        systemFont(UiLayout::kLargeSize, QFont::DemiBold));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    layout->addWidget(m_title);

    m_noteLabel = UiLayout::note(noteText(), content, QStringLiteral("noteLabel"));
    m_noteLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(m_noteLabel);
    layout->addSpacing(4);

    m_catalogue = new QComboBox(content);
    m_catalogue->setObjectName(QStringLiteral("catalogue"));
    m_catalogue->setFont(systemFont(UiLayout::kSmallSize));
    m_catalogue->setAccessibleName(tr("Model"));
    // The box is sized for 20 characters instead of its longest line, which would otherwise set
    // the window's width; each item has its full line as a tooltip.
    m_catalogue->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_catalogue->setMinimumContentsLength(20);
    for (const ModelEntry& entry : m_hooks.catalogue) {
        const QString line = ModelWindowTexts::entryLine(entry, ModelStore::isDownloaded(entry));
        m_catalogue->addItem(line, QString::fromStdString(entry.id));
        m_catalogue->setItemData(m_catalogue->count() - 1, line, Qt::ToolTipRole);
    }
    UiLayout::widenList(m_catalogue);
    // The window is built in its download form; showCatalogue() swaps the bar and the status for
    // this box.
    m_catalogue->hide();
    m_title->setBuddy(m_catalogue);
    layout->addWidget(m_catalogue);

    m_bar = new ModelProgressBar(content);
    m_bar->setObjectName(QStringLiteral("bar"));
    m_bar->setAccessibleName(tr("Yuklab olish jarayoni"));
    layout->addWidget(m_bar);

    // A long error wraps rather than being cut; the window grows for it.
    m_statusLabel = UiLayout::note(QString(), content, QStringLiteral("statusLabel"));
    layout->addWidget(m_statusLabel);
    layout->addStretch(1);

    m_chooseButton = new QPushButton(tr("Model faylini tanlash…"), content);
    m_chooseButton->setObjectName(QStringLiteral("chooseButton"));
    connect(m_chooseButton, &QPushButton::clicked, this, [this] { chooseFile(); });

    m_hubButton = new QPushButton(tr("Hugging Face'dan qo'shish…"), content);
    m_hubButton->setObjectName(QStringLiteral("hubButton"));
    connect(m_hubButton, &QPushButton::clicked, this, [this] { openImportDialog(); });
    m_hubButton->hide();

    m_actionButton = new WideButton(tr("Bekor qilish"), kActionWidth, content);
    m_actionButton->setObjectName(QStringLiteral("actionButton"));
    m_actionButton->setDefault(true);
    connect(m_actionButton, &QPushButton::clicked, this, [this] { actionPressed(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_chooseButton);
    buttons->addWidget(m_hubButton);
    buttons->addStretch(1);
    buttons->addWidget(m_actionButton);
    layout->addLayout(buttons);

    // Both calls use the label, the bar or the buttons, so they come after all the widgets are
    // made.
    setStatus(tr("Ulanmoqda…"), secondaryColor(content));
    updateButtons();
    UiLayout::fitToLayout(content, QSize(W, H));
}

void ModelDownloadWindow::showCatalogue()
{
    if (!m_hooks.addressConfigured)
        TovraLog::write("model: model manzili sozlanmagan — katalog taklif qilinadi");
    // The last entry tried stays selected; the first time, the one that suits an ordinary laptop.
    const std::string selected = m_entry ? m_entry->id : std::string(ModelCatalogue::kRecommendedId);
    // findData() returns -1 when the id is not in the catalogue, and the first row is selected
    // then.
    const int index = m_catalogue->findData(QString::fromStdString(selected));
    m_catalogue->setCurrentIndex(index >= 0 ? index : 0);
    // Emptied only now that its id has been read. Having no entry is what makes updateButtons()
    // offer "Yuklab olish" and actionPressed() read the box.
    m_entry.reset();
    m_title->setText(tr("Modelni tanlang"));
    m_noteLabel->setText(tr("O'zbekchaga moslangan yoki ochiq whisper.cpp modellaridan birini yuklab "
                            "oling yoki o'zingizdagi model faylini tanlang (yoki: talqo --model FAYL)."));
    m_bar->hide();
    m_statusLabel->hide();
    m_catalogue->setVisible(!m_hooks.catalogue.empty());
    m_hubButton->setVisible(m_hooks.importing.available());
    updateButtons();
}

// The common start of first tries and retries, for both kinds of entry. It does nothing while a
// download runs or when no entry is set.
void ModelDownloadWindow::beginDownload()
{
    if (m_isDownloading || !m_entry)
        return;
    // A retry keeps the note that says what the failure kept.
    if (!m_failed) {
        m_title->setText(tr("Til modeli yuklab olinmoqda"));
        m_noteLabel->setText(downloadNote(*m_entry));
    }
    // The flags change after m_failed has decided about the note and before updateButtons() reads
    // them.
    m_isDownloading = true;
    m_failed = false;

    m_catalogue->hide();
    m_hubButton->hide();
    m_bar->show();
    m_statusLabel->show();
    setStatus(tr("Ulanmoqda…"), secondaryColor(m_window.get()));
    m_bar->setBusy(true);
    updateButtons();

    // A fine-tune is fetched and converted by a ModelImport, so no downloader is made for it.
    if (m_entry->isFineTune()) {
        beginImport();
        return;
    }
    // The last attempt has ended or was cancelled; a new downloader resumes from its partial file.
    m_downloader.reset();
    // Assigning alone would create the new downloader while the old one still existed; the reset
    // before it makes sure that the old one is gone first.
    m_downloader = m_makeDownloader(*m_entry);
    // The callbacks hold a QPointer, which becomes null when this object is destroyed, so a late
    // call does nothing. They are all set before start(), so that no report is missed.
    const QPointer<ModelDownloadWindow> self(this);
    m_downloader->setOnProgress([self](std::int64_t received, std::int64_t total, double speed) {
        if (self)
            self->progress(received, total, speed);
    });
    m_downloader->setOnWaiting([self] {
        if (self)
            self->waiting();
    });
    m_downloader->setOnFinish([self](const std::optional<ModelDownloader::Error>& error) {
        if (self)
            self->finish(error);
    });
    m_downloader->start();
}

void ModelDownloadWindow::beginImport()
{
    // The last attempt has ended or was cancelled; a new import resumes the files it fetched.
    m_import.reset();
    const auto request = ModelImportHooks::requestFor(*m_entry);
    // Either the entry yields no import request or importing is not available here.
    if (!request || !m_hooks.importing.available()) {
        // beginDownload() has already marked the download as running. That is undone here because
        // fail() leaves the flags alone but refreshes the buttons from them.
        m_isDownloading = false;
        m_failed = true;
        m_noteLabel->setText(tr("Fine-tune Hugging Face'dan bir marta yuklab olinib, shu kompyuterda whisper.cpp "
                                "modeliga o'giriladi."));
        //: %1 is the model's repository on the Hub, owner/name.
        fail(tr("Bu modelni bu yerda o'girib bo'lmaydi: %1").arg(QString::fromStdString(m_entry->hubRepository)));
        return;
    }
    m_import = m_hooks.importing.make(*request);
    const QPointer<ModelDownloadWindow> self(this);
    m_import->setOnProgress([self](ModelImport::Stage stage, std::int64_t done, std::int64_t total) {
        if (!self)
            return;
        // The trial stage shows a busy bar. The others show done / total, so 30 of 120 is 0.25,
        // and a total of 0 or less shows an empty bar.
        if (stage == ModelImport::Stage::trial)
            self->m_bar->setBusy(true);
        else
            self->m_bar->setFraction(total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 0.0);
        self->setStatus(ModelWindowTexts::stageLine(stage, done, total), secondaryColor(self->m_window.get()));
    });
    m_import->setOnWaiting([self] {
        if (self)
            self->waiting();
    });
    m_import->setOnFinish([self](const std::optional<std::string>& failure) {
        if (self)
            self->importFinished(failure);
    });
    m_import->start();
}

void ModelDownloadWindow::importFinished(const std::optional<std::string>& failure)
{
    m_isDownloading = false;
    if (!failure) {
        succeed(m_entry->id);
        return;
    }
    m_failed = true;
    // The trial stage may have left the bar busy, and a failed import must show it still.
    m_bar->setBusy(false);
    m_noteLabel->setText(failureNote());
    fail(QString::fromStdString(*failure));
}

// The dialog is made on first use and kept for the next one. If it closes without a chosen model,
// it passes no id and this window stays as it is; a chosen id goes straight to succeed().
void ModelDownloadWindow::openImportDialog()
{
    if (!m_importDialog) {
        m_importDialog = std::make_unique<ModelImportDialog>(m_hooks.importing);
        const QPointer<ModelDownloadWindow> self(this);
        m_importDialog->setOnClosed([self](const std::optional<std::string>& chosenId) {
            if (self && chosenId)
                self->succeed(*chosenId);
        });
    }
    m_importDialog->show(m_window.get());
}

// The division is done in floating point, as whole numbers would give 0 until the end: 300 of 1200
// shows 0.25. A total of 0 or less shows 0 instead of being divided by.
void ModelDownloadWindow::progress(std::int64_t received, std::int64_t total, double speed)
{
    // More bytes than the total show as a full bar.
    m_bar->setFraction(total > 0 ? static_cast<double>(received) / static_cast<double>(total) : 0.0);
    //: Bytes received, the total and the speed per second.
    setStatus(tr("%1 / %2  ·  %3/s").arg(fmt(received), fmt(total), fmt(static_cast<std::int64_t>(speed))),
        secondaryColor(m_window.get()));
}

void ModelDownloadWindow::waiting()
{
    // Waiting may last hours: a still bar, nothing that animates.
    m_bar->setFraction(m_bar->fraction());
    setStatus(tr("Internet aloqasi kutilmoqda…"), secondaryColor(m_window.get()));
}

void ModelDownloadWindow::finish(const std::optional<ModelDownloader::Error>& error)
{
    m_isDownloading = false;
    if (!error) {
        succeed(m_entry->id);
        return;
    }
    m_failed = true;
    // get_if gives null when the error holds another alternative of the variant; that counts as
    // not refused, so the note says that the fetched part was kept.
    const auto* failure = std::get_if<ModelDownloader::Failure>(&*error);
    const bool refused = failure && failure->kind == ModelDownloader::Failure::Kind::damaged;
    // A refused file has been deleted: nothing is kept to resume from.
    m_noteLabel->setText(
        refused ? tr("Yuklangan fayl o'chirildi — qayta urinish boshidan boshlanadi.") : failureNote());
    fail(QString::fromStdString(ModelDownloader::description(*error)));
}

// Logs and shows the failure but does not set m_failed. Callers that offer a retry set it
// beforehand, because updateButtons() reads it here; fileInstalled() leaves it as it was.
void ModelDownloadWindow::fail(const QString& description)
{
    TovraLog::write("model: XATO — " + description.toStdString());
    // The bar keeps the last fraction shown, still.
    m_bar->setFraction(m_bar->fraction());
    setStatus(description, UiLayout::kErrorRed);
    updateButtons();
}

// chosen may be a view into m_entry->id, so m_entry must keep its value until choose() has used
// it. This also runs inside callbacks of the downloader or the import, so neither is destroyed
// here; the next attempt replaces them.
void ModelDownloadWindow::succeed(std::string_view chosen)
{
    // A model the user fetched or brought is the one they want: it goes before any other already there.
    ModelStore::choose(chosen);
    m_failed = false;
    m_bar->setFraction(1);
    setStatus(tr("Tayyor!"), secondaryColor(m_window.get()));
    // Hidden before the callback, so whatever m_onReady does happens with this window already off
    // the screen.
    m_window->hide();
    if (m_onReady)
        m_onReady();
}

// One button with three meanings, told apart in the same order in which updateButtons() labels it:
// download the picked entry, retry after a failure, or cancel. A change to one order must be made
// in the other.
void ModelDownloadWindow::actionPressed()
{
    if (!m_entry) {
        // currentIndex() is -1 with nothing selected, which max() turns into 0; the size check
        // then catches an empty catalogue. The rows were added in catalogue order, so one index
        // fits both.
        const auto picked = static_cast<std::size_t>(std::max(m_catalogue->currentIndex(), 0));
        if (picked >= m_hooks.catalogue.size())
            return;
        m_entry = m_hooks.catalogue[picked];
        TovraLog::write("model: katalogdan tanlandi — " + m_entry->id);
        beginDownload();
        return;
    }
    if (m_failed) {
        beginDownload();
        return;
    }
    // A refusal leaves the download running and the window open.
    if (!m_hooks.askToStop(m_window.get()))
        return;
    // Both objects can exist at once, one of them left over from an earlier attempt of the other
    // kind, so each that exists is cancelled.
    if (m_downloader)
        m_downloader->cancel();
    if (m_import)
        m_import->cancel();
    // m_entry is kept: the next show() starts it again if an address is configured, or else
    // selects its row in the catalogue.
    m_isDownloading = false;
    m_bar->setBusy(false);
    m_window->hide();
}

void ModelDownloadWindow::chooseFile()
{
    const auto path = m_hooks.chooseFile(m_window.get());
    // No path means that no file was picked. Nothing has changed yet, so the window simply stays
    // as it was.
    if (!path)
        return;
    TovraLog::write("model: tanlangan fayl tekshirilmoqda — " + path->string());
    m_catalogue->hide();
    m_hubButton->hide();
    m_statusLabel->show();
    m_bar->show();
    m_bar->setFraction(0);
    setStatus(tr("Model fayli tekshirilmoqda…"), secondaryColor(m_window.get()));
    // A set m_installer is itself the sign that a file is being installed. It is set before
    // updateButtons(), which then disables the file button, and start() comes last, once the
    // callbacks are in place.
    m_installer = std::make_unique<ModelFileInstaller>(*path);
    const QPointer<ModelDownloadWindow> self(this);
    m_installer->setOnProgress([self](std::int64_t copied, std::int64_t total) {
        if (!self)
            return;
        self->m_bar->setFraction(total > 0 ? static_cast<double>(copied) / static_cast<double>(total) : 0.0);
        //: Bytes copied and the total.
        self->setStatus(tr("%1 / %2").arg(fmt(copied), fmt(total)), secondaryColor(self->m_window.get()));
    });
    m_installer->setOnFinish([self](const std::optional<std::string>& failure) {
        if (self)
            self->fileInstalled(failure);
    });
    updateButtons();
    m_installer->start();
}

// m_installer is emptied before anything else, because updateButtons(), reached through fail(),
// takes a set installer for one still at work. The local pointer keeps the object alive until this
// function returns.
void ModelDownloadWindow::fileInstalled(const std::optional<std::string>& failure)
{
    // The worker has posted its last word; the object goes once this job is done with it.
    const std::unique_ptr<ModelFileInstaller> finished = std::move(m_installer);
    if (!failure) {
        // A file of the user's takes the configured model's name.
        succeed(ModelCatalogue::kConfiguredId);
        return;
    }
    fail(QString::fromStdString(*failure));
}

void ModelDownloadWindow::updateButtons()
{
    const bool busy = m_isDownloading || m_installer;
    // Picking means no entry and nothing running; a file install without an entry is busy, not
    // picking.
    const bool picking = !m_entry && !busy;
    m_actionButton->setText(picking ? tr("Yuklab olish") : m_failed ? tr("Qayta urinish") : tr("Bekor qilish"));
    // Shown when there is a catalogue to pick from, or when an entry is downloading or has failed.
    // During a file install it is hidden without an entry; after a failed download it stays
    // visible, but the next line disables it.
    m_actionButton->setVisible((picking && !m_hooks.catalogue.empty()) || (m_entry && (m_failed || m_isDownloading)));
    m_actionButton->setEnabled(!m_installer);
    // Hidden during a download, but only disabled while a file is being installed.
    m_chooseButton->setVisible(!m_isDownloading);
    m_chooseButton->setEnabled(!busy);
    // Buttons shown or renamed widen the window at once.
    UiLayout::refit(m_window.get());
}

// Ignoring the close event keeps the window open, and returning true keeps the event from the
// widget's own handler, which would accept it. A running download is thus stopped through the
// action button, which asks first.
bool ModelDownloadWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get() && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ModelDownloadWindow::setStatus(const QString& text, const QColor& color)
{
    UiLayout::setTextColor(m_statusLabel, color);
    m_statusLabel->setText(text);
    m_statusLabel->setToolTip(text);
    // Screen readers get the status as the bar's description too, so the bar tells more than a
    // fraction.
    m_bar->setAccessibleDescription(text);
    // The window grows for a longer text at once, not when the event loop next runs.
    UiLayout::refit(m_window.get());
}

} // namespace talqo
