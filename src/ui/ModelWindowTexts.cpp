#include "ui/ModelWindowTexts.h"

#include "model/ByteCountFormat.h"
#include "model/ModelTexts.h"

#include <QCoreApplication>

namespace talqo::ModelWindowTexts {
namespace {

QString bytesText(std::int64_t bytes)
{
    return QString::fromStdString(ByteCountFormat::text(bytes));
}

} // namespace

QString entryLine(const ModelEntry& entry, bool downloaded)
{
    QString line = QString::fromStdString(ModelTexts::entrySummary(entry, downloaded));
    if (!entry.license.empty())
        line += QStringLiteral(" · ") + QString::fromStdString(entry.license);
    return line;
}

QString importedLine(const ModelEntry& entry)
{
    //: %1 is the model's title, %2 its size.
    return QCoreApplication::translate("ModelWindowTexts", "%1 — %2, import qilingan")
        .arg(QString::fromStdString(entry.title), bytesText(entry.listedBytes));
}

QString stageLine(ModelImport::Stage stage, std::int64_t done, std::int64_t total)
{
    switch (stage) {
    case ModelImport::Stage::download:
        //: Bytes fetched and the total.
        return QCoreApplication::translate("ModelWindowTexts", "Yuklab olinmoqda… %1 / %2")
            .arg(bytesText(done), bytesText(total));
    case ModelImport::Stage::convert:
        //: %1 is the share converted, in per cent.
        return QCoreApplication::translate("ModelWindowTexts", "O'girilmoqda… %1 %")
            .arg(total > 0 ? std::min<std::int64_t>(100, done * 100 / total) : 0);
    case ModelImport::Stage::trial:
        return QCoreApplication::translate("ModelWindowTexts", "Sinalmoqda…");
    }
    return {};
}

} // namespace talqo::ModelWindowTexts
