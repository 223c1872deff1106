#pragma once

#include "core/LanguageChoice.h"

#include <QTranslator>

class QCoreApplication;

namespace talqo {

// Talqo's texts and Qt's own in the user's language, for this process: the
// windows' tr() once installed into the application, the logic's
// translate() from installForLogic() on, with or without an application.
// Lives as long as anything may translate.
class Translations final {
public:
    explicit Translations(UiLanguage language);
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The "ui.language" setting of this user's settings file, else the environment.
    static UiLanguage chosen();

    UiLanguage language() const { return m_language; }
    // Whether Talqo's own translation was found (always, for Uzbek Latin, the source).
    bool loaded() const { return m_loaded; }
    // Answers translate() from now on, with or without an application.
    void installForLogic();
    // Makes tr() and Qt's standard dialogs follow; before any window is made.
    void installInto(QCoreApplication& application);

private:
    UiLanguage m_language;
    QTranslator m_talqo;
    QTranslator m_qt;
    bool m_loaded = false;
    bool m_qtLoaded = false;
};

} // namespace talqo
