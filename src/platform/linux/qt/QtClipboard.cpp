#include "platform/linux/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace talqo {
namespace {

// A text put on the clipboard here. Qt reads it through retrieveData() when
// it serves another application's request for it, so each such read is a
// take; this application's own reads are left out.
class ServedText final : public QMimeData {
public:
    explicit ServedText(std::shared_ptr<QtClipboard::Reads> reads)
        : m_reads(std::move(reads))
    {
    }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override
    {
        if (!m_reads->ownRead)
            ++m_reads->taken;
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    std::shared_ptr<QtClipboard::Reads> m_reads;
};

} // namespace

QtClipboard::QtClipboard()
    : m_reads(std::make_shared<Reads>())
{
}

void QtClipboard::readText(TextRead read)
{
    read(text());
}

std::optional<std::string> QtClipboard::text() const
{
    m_reads->ownRead = true;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    std::optional<std::string> text;
    if (data && data->hasText())
        text = data->text().toStdString();
    m_reads->ownRead = false;
    return text;
}

void QtClipboard::clear()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

void QtClipboard::setText(std::string_view text)
{
    auto* data = new ServedText(m_reads);
    data->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // QClipboard takes the data over.
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

std::optional<std::size_t> QtClipboard::timesTaken() const
{
    return m_reads->taken;
}

} // namespace talqo
