#include "app/shell/Translations.h"

#include "core/Translate.h"
#include "platform/Environment.h"
#include "platform/linux/qt/QtSettingsStore.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>

namespace talqo {

Translations::Translations(UiLanguage language)
    : m_language(language)
{
    if (language == UiLanguage::uzbekLatin) {
        m_loaded = true;
        return;
    }
    const QString code = QString::fromUtf8(LanguageChoice::code(language).data());
    m_loaded = m_talqo.load(QStringLiteral(":/i18n/talqo_") + code);
    // Qt ships no Uzbek Cyrillic; its Latin Uzbek buttons would mix scripts.
    if (language != UiLanguage::uzbekCyrillic)
        m_qtLoaded = m_qt.load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

Translations::~Translations()
{
    installTranslator({});
    if (QCoreApplication::instance()) {
        QCoreApplication::removeTranslator(&m_talqo);
        QCoreApplication::removeTranslator(&m_qt);
    }
}

UiLanguage Translations::chosen()
{
    const QtSettingsStore settings;
    return LanguageChoice::choose(settings.string(LanguageChoice::kSettingKey).value_or(std::string()),
        [](const char* name) { return Environment::value(name); });
}

void Translations::installForLogic()
{
    if (m_language == UiLanguage::uzbekLatin || !m_loaded) {
        installTranslator({});
        return;
    }
    // Straight from the loaded file: the command line has no application,
    // and the tray's logic must not depend on when the windows' translators
    // are installed. The file is only read, which any thread may do.
    installTranslator([this](const char* context, const char* source, const char* disambiguation, int n) {
        return m_talqo.translate(context, source, disambiguation, n).toStdString();
    });
}

void Translations::installInto(QCoreApplication& application)
{
    if (m_qtLoaded)
        application.installTranslator(&m_qt);
    if (m_loaded && m_language != UiLanguage::uzbekLatin)
        application.installTranslator(&m_talqo);
}

} // namespace talqo
