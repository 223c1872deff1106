/*
 * Asks the user for a path to open or to save to, in modal Qt dialogs. Both choosers set up a
 * dialog on the stack, append the message to its layout and block until the user has answered.
 * Qt's own dialog is chosen before the message is added, because the message goes into that
 * dialog's widget layout. Cancelling gives no path.
 */
#include "platform/linux/qt/QtFileDialogs.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMimeDatabase>
#include <QSet>

#include <algorithm>

namespace talqo {
namespace {

// Every file name pattern of the audio and video types the system knows,
// with MPEG-4 audio, WAV and MP3 named even where its database lacks them.
QString mediaPatterns()
{
    QStringList patterns { QStringLiteral("*.m4a"), QStringLiteral("*.wav"), QStringLiteral("*.mp3") };
    for (const QMimeType& type : QMimeDatabase().allMimeTypes()) {
        if (type.name().startsWith(QLatin1String("audio/")) || type.name().startsWith(QLatin1String("video/")))
            patterns += type.globPatterns();
    }
    patterns.removeDuplicates();
    // removeDuplicates() keeps the first occurrence, so the three fixed patterns stay at positions
    // 0 to 2 and the sort leaves them in front.
    std::sort(patterns.begin() + 3, patterns.end());
    return patterns.join(QLatin1Char(' '));
}

void addMessage(QFileDialog& dialog, const std::string& message)
{
    // With a layout other than a grid, the dialog is still shown, only without the message.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid)
        return;
    auto* label = new QLabel(QString::fromStdString(message), &dialog);
    label->setObjectName(QStringLiteral("message"));
    label->setWordWrap(true);
    // rowCount() is one past the last row, so the label gets a new row at the bottom, across the
    // full width.
    grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
}

std::optional<std::filesystem::path> chosen(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().first().toStdString());
}

} // namespace

std::optional<std::filesystem::path> QtFileDialogs::chooseMediaFile(const std::string& message)
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(mediaPatterns());
    addMessage(dialog, message);
    return chosen(dialog);
}

std::optional<std::filesystem::path> QtFileDialogs::chooseSaveFile(
    const std::string& title, const std::string& message, const std::string& suggestedName)
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that does not exist yet, as a new file needs.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(QString::fromStdString(title));
    dialog.selectFile(QString::fromStdString(suggestedName));
    addMessage(dialog, message);
    return chosen(dialog);
}

} // namespace talqo
