#include "platform/linux/QtSettingsStore.h"

#include <QStandardPaths>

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
    const QVariant stored = m_settings.value(qKey(key));
    if (!stored.isValid())
        return std::nullopt;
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

void QtSettingsStore::store(std::string_view key, const QVariant& value)
{
    m_settings.setValue(qKey(key), value);
    // Written at once so a crash or a hand edit meanwhile loses nothing.
    m_settings.sync();
}

bool QtSettingsStore::objectExists(std::string_view key) const
{
    return m_settings.contains(qKey(key));
}

std::int64_t QtSettingsStore::integer(std::string_view key) const
{
    const auto stored = value(key);
    return stored ? SettingsConversion::toInteger(*stored) : 0;
}

bool QtSettingsStore::boolean(std::string_view key) const
{
    const auto stored = value(key);
    return stored && SettingsConversion::toBoolean(*stored);
}

std::optional<std::string> QtSettingsStore::string(std::string_view key) const
{
    const auto stored = value(key);
    if (!stored)
        return std::nullopt;
    return SettingsConversion::toString(*stored);
}

void QtSettingsStore::setInteger(std::string_view key, std::int64_t value)
{
    store(key, QVariant::fromValue<qlonglong>(value));
}

void QtSettingsStore::setBoolean(std::string_view key, bool value)
{
    store(key, value);
}

void QtSettingsStore::setString(std::string_view key, std::string_view value)
{
    store(key, QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

void QtSettingsStore::remove(std::string_view key)
{
    m_settings.remove(qKey(key));
    m_settings.sync();
}

} // namespace talqo
