#include "ui/ModelFileDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>

namespace talqo::ModelFileDialog {

std::optional<std::filesystem::path> choose(QWidget* parent)
{
    const QString path = QFileDialog::getOpenFileName(parent,
        QCoreApplication::translate("ModelFileDialog", "Model faylini tanlash"), QDir::homePath(),
        QCoreApplication::translate("ModelFileDialog", "whisper.cpp modeli (*.bin);;Barcha fayllar (*)"));
    if (path.isEmpty())
        return std::nullopt;
    return std::filesystem::path(path.toStdString());
}

std::optional<std::filesystem::path> chooseFolder(QWidget* parent)
{
    const QString path = QFileDialog::getExistingDirectory(
        parent, QCoreApplication::translate("ModelFileDialog", "Model papkasini tanlash"), QDir::homePath());
    if (path.isEmpty())
        return std::nullopt;
    return std::filesystem::path(path.toStdString());
}

} // namespace talqo::ModelFileDialog
