/*
 * Keeps typed settings in an INI file, translating between QSettings' QVariant and the
 * SettingsValue variant. Reads go through value(), while store() and remove() sync with the file
 * before they return.
 */
#include "platform/linux/qt/QtSettingsStore.h"

#include <QStandardPaths>

#include <type_traits>
#include <variant>

namespace talqo {
namespace {

QString qKey(std::string_view key)
{
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

QString defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Talqo.conf");
}

} // namespace

QtSettingsStore::QtSettingsStore()
    : QtSettingsStore(defaultFilePath())
{
}

QtSettingsStore::QtSettingsStore(const QString& filePath)
    : m_settings(filePath, QSettings::IniFormat)
{
}

std::optional<SettingsValue> QtSettingsStore::value(std::string_view key) const
{
    // A key that is not there gives an invalid QVariant, which keeps it apart from a stored empty
    // text.
    const QVariant stored = m_settings.value(qKey(key));
    if (!stored.isValid())
        return std::nullopt;
    // The type is known for values set in this process; QSettings hands back what it parsed from
    // an INI file as strings, so a number read from the file comes out as text.
    switch (stored.typeId()) {
    case QMetaType::Bool:
        return stored.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return static_cast<std::int64_t>(stored.toLongLong());
    default:
        // A hand-edited file may hold a list or other shapes: read them as text.
        return stored.toString().toStdString();
    }
}

void QtSettingsStore::store(std::string_view key, SettingsValue value)
{
    // std::int64_t may be long rather than long long, so it is stored as qlonglong, one of the
    // types value() turns back into an integer.
    const QVariant stored = std::visit(
        [](const auto& held) -> QVariant {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::string>)
                return QString::fromStdString(held);
            else if constexpr (std::is_same_v<Held, std::int64_t>)
                return QVariant::fromValue<qlonglong>(held);
            else
                return held;
        },
        value);
    m_settings.setValue(qKey(key), stored);
    // Written at once so a crash or a hand edit meanwhile loses nothing.
    m_settings.sync();
}

void QtSettingsStore::remove(std::string_view key)
{
    // QSettings also removes the keys below this one: removing "a" takes "a/b" with it.
    m_settings.remove(qKey(key));
    m_settings.sync();
}

} // namespace talqo
