/*
 * Shows a combo box of interface languages with a title and a note, and moves the choice between
 * the box and the settings store. The constructor fills the box from kChoices and then calls
 * load(); nothing is stored until save() is called. Each item carries its setting as item data,
 * which keeps the shown names apart from the stored codes.
 */
#include "ui/LanguageRow.h"

#include "core/LanguageChoice.h"
#include "platform/Installed.h"
#include "platform/SettingsStore.h"
#include "ui/UiLayout.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace talqo {
namespace {

// Each language by its own name, in its own script: someone who cannot read
// the current one still finds theirs.
struct Choice {
    const char* name;
    const char* setting;
};
// A null name marks the system's language, whose label is translated at run time. That entry must
// stay first, because load() falls back to index 0.
constexpr Choice kChoices[] = {
    { nullptr, "" },
    { "O\u02BBzbekcha (lotin)", "uz" },
    { "\u040E\u0437\u0431\u0435\u043A\u0447\u0430 (\u043A\u0438\u0440\u0438\u043B\u043B)", "uz_Cyrl" },
    { "\u0420\u0443\u0441\u0441\u043A\u0438\u0439", "ru" },
    { "English", "en" },
};

} // namespace

LanguageRow::LanguageRow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("languageRow"));
    auto* column = new QVBoxLayout(this);
    // A section of the settings window, which gives the margins.
    column->setContentsMargins(0, 10, 0, 0);

    auto* title = new QLabel(tr("Interfeys tili"), this);
    title->setObjectName(QStringLiteral("languageTitle"));
    title->setFont(UiLayout::systemFont(UiLayout::kBodySize, QFont::DemiBold));
    column->addWidget(title);

    m_popup = new QComboBox(this);
    m_popup->setObjectName(QStringLiteral("languagePopup"));
    for (const Choice& choice : kChoices)
        m_popup->addItem(
            choice.name ? QString::fromUtf8(choice.name) : tr("Tizim tili"), QString::fromUtf8(choice.setting));
    m_popup->setAccessibleName(title->text());
    title->setBuddy(m_popup);
    column->addWidget(m_popup);

    column->addWidget(UiLayout::note(
        tr("Yangi til Talqo keyingi safar ishga tushganda qo'llanadi."), this, QStringLiteral("languageNote")));
    load();
}

void LanguageRow::load()
{
    const std::string stored = installed<SettingsStore>().string(LanguageChoice::kSettingKey).value_or(std::string());
    const std::optional<UiLanguage> language = LanguageChoice::fromSetting(stored);
    // The stored text is not searched for directly: it is turned into a UiLanguage and back into
    // that language's code.
    const QString setting = language ? QString::fromUtf8(LanguageChoice::code(*language).data()) : QString();
    // findData() returns -1 for a setting that is not in the box, and max() turns that into 0.
    m_popup->setCurrentIndex(std::max(0, m_popup->findData(setting)));
}

void LanguageRow::save() const
{
    // Stores the item's data, not its label: the row labelled "English" is saved as "en".
    installed<SettingsStore>().setString(LanguageChoice::kSettingKey, m_popup->currentData().toString().toStdString());
}

} // namespace talqo
