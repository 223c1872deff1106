/*
 * Edits the personal dictionary, the replacement rules and two switches in one window. show()
 * builds the widgets on first use and fills them from WordFiles, Prefs and PromptFit; importing
 * and editing rows then change only the widgets, and save() reads these back and writes them.
 * Between editor text and entries the dictionary passes through PersonalDictionary::parse and
 * format. The widget pointers are null until build() has run, so show() has to come before any
 * other method that uses them.
 */
#include "ui/WordsWindow.h"

#include "core/TovraLog.h"
#include "ui/UiLayout.h"
#include "words/PersonalDictionary.h"
#include "words/PrefsWords.h"
#include "words/PromptFit.h"
#include "words/WordFiles.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include <string>
#include <vector>

namespace talqo {
namespace {

using UiLayout::systemFont;

QString qt(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

QLabel* heading(const QString& text, QWidget* parent, const char* name)
{
    QLabel* made = UiLayout::label(text, parent, QString::fromLatin1(name));
    made->setFont(systemFont(UiLayout::kBodySize, QFont::DemiBold));
    return made;
}

QLabel* note(const QString& text, QWidget* parent, const char* name)
{
    return UiLayout::note(text, parent, QString::fromLatin1(name));
}

// Runs the editor's text through the parser of the dictionary file, so blank lines, lines starting
// with # and lines it rejects drop out without a message, and an entry typed twice counts once, at
// its last place.
std::vector<std::string> entriesOf(const QPlainTextEdit* edit)
{
    return PersonalDictionary::parse(utf8(edit->toPlainText())).entries;
}

QString dictionaryText(const std::vector<std::string>& entries)
{
    return qt(PersonalDictionary::format(entries));
}

} // namespace

// Keeps the function that importFile() calls to get a path; the default opens the desktop's
// dialog.
WordsWindow::WordsWindow(ChooseFile chooseFile)
    : m_chooseFile(std::move(chooseFile))
{
}

// Defaulted here because destroying the unique_ptr needs the complete QWidget, which the header
// only declares.
WordsWindow::~WordsWindow() = default;

std::optional<std::filesystem::path> WordsWindow::openTextFile(QWidget* parent)
{
    const QString chosen = QFileDialog::getOpenFileName(
        parent, tr("Lug'atga qo'shish"), QString(), tr("Matn fayllari (*.txt *.csv *.tsv);;Barcha fayllar (*)"));
    // The dialog returns an empty string when the user cancels.
    if (chosen.isEmpty())
        return std::nullopt;
    return std::filesystem::path(chosen.toStdString());
}

void WordsWindow::show()
{
    // Closing only hides the window, as WA_DeleteOnClose is not set, so later calls find the same
    // widgets and refill them.
    if (!m_window)
        build();
    // setPlainText() also resets the undo history, so undo cannot bring back text from before the
    // reload.
    m_dictionary->setPlainText(dictionaryText(WordFiles::dictionary()));
    const std::vector<Replacement> rules = WordFiles::replacements();
    // Without emptying the table first, the rows of an earlier show would stay above the reloaded
    // ones.
    m_rules->setRowCount(0);
    for (const Replacement& rule : rules) {
        const int row = m_rules->rowCount();
        m_rules->insertRow(row);
        // The table takes ownership of the items it is given.
        m_rules->setItem(row, 0, new QTableWidgetItem(qt(rule.heard)));
        m_rules->setItem(row, 1, new QTableWidgetItem(qt(rule.written)));
    }
    m_commandsCheck->setChecked(Prefs::spokenCommands());
    m_spaceCheck->setChecked(Prefs::spaceAfterText());
    // Clears what an earlier import or failed save left in the status line.
    showStatus(QString(), false);
    const std::optional<PromptFit::Fit> fit = PromptFit::last();
    // The warning needs both a recorded take and a shortfall: 120 of 300 entries shows it, while
    // 300 of 300 or no take yet hides it. The counts belong to the dictionary as it was at that
    // take, not to the text now in the editor.
    const bool cut = fit && fit->kept < fit->total;
    // arg() fills the lowest-numbered place first, so total goes to %1 and kept to %2; the order
    // of the two calls matters.
    m_fit->setText(cut
            //: %1 is how many entries the dictionary has, %2 how many of the last ones the model took.
            ? tr("Oxirgi diktovkada lug'atning %1 ta yozuvidan faqat oxirgi %2 tasi modelga sig'di.")
                  .arg(fit->total)
                  .arg(fit->kept)
            : QString());
    m_fit->setVisible(cut);

    UiLayout::centre(m_window.get());
    m_window->show();
    // show() does nothing for a window that is already visible, so raising and activating it bring
    // it to the front.
    m_window->raise();
    m_window->activateWindow();
}

// Creates the widgets without the user's data, which show() puts in afterwards. They all end up as
// children of m_window and are destroyed with it, so the raw member pointers are valid exactly as
// long as the window is.
void WordsWindow::build()
{
    // The window has no Qt parent, so the unique_ptr is its only owner. CustomizeWindowHint turns
    // off the default title bar buttons, and the hints after it bring back just the title and the
    // close button.
    m_window = std::make_unique<QWidget>(
        nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_window->setWindowTitle(tr("Talqo \u2014 Lug'at va buyruqlar"));
    QWidget* content = m_window.get();
    auto* layout = new QVBoxLayout(content);
    UiLayout::setWindowMargins(layout);

    QLabel* dictionaryTitle = heading(tr("Shaxsiy lug'at"), content, "dictionaryTitle");
    layout->addWidget(dictionaryTitle);
    QLabel* dictionaryNote = note(tr("Ismlar, joy nomlari, atamalar va qisqartmalar \u2014 har qatorda bittadan. "
                                     "Model ularni shu yozilishda tanishga harakat qiladi. Ro'yxat modelga sig'masa, "
                                     "oxirgi qo'shilganlari olinadi."),
        content, "dictionaryNote");
    layout->addWidget(dictionaryNote);
    m_fit = note(QString(), content, "fitLabel");
    UiLayout::setTextColor(m_fit, UiLayout::kWarningOrange);
    layout->addWidget(m_fit);
    m_dictionary = new QPlainTextEdit(content);
    m_dictionary->setObjectName(QStringLiteral("dictionaryEdit"));
    m_dictionary->setAccessibleName(tr("Shaxsiy lug'at, har qatorda bitta so'z"));
    // The note is a separate label, so its text is repeated as the description for screen readers
    // that land on the editor.
    m_dictionary->setAccessibleDescription(dictionaryNote->text());
    dictionaryTitle->setBuddy(m_dictionary);
    // Tab moves on to the next widget instead of typing a tab, so the keyboard can leave the
    // editor.
    m_dictionary->setTabChangesFocus(true);
    // The editor and the rules table both have stretch 1 and so share the spare height equally.
    layout->addWidget(m_dictionary, 1);
    auto* importButton = new QPushButton(tr("Fayldan qo'shish\u2026"), content);
    importButton->setObjectName(QStringLiteral("importButton"));
    importButton->setAccessibleName(tr("Lug'atga fayldan qo'shish"));
    connect(importButton, &QPushButton::clicked, this, &WordsWindow::importFile);
    auto* importRow = new QHBoxLayout;
    importRow->addWidget(importButton);
    // The stretch takes the rest of the row, which keeps the button at its own width on the
    // leading side.
    importRow->addStretch(1);
    layout->addLayout(importRow);

    layout->addSpacing(8);
    QLabel* rulesTitle = heading(tr("Almashtirishlar"), content, "rulesTitle");
    layout->addWidget(rulesTitle);
    QLabel* rulesNote = note(
        tr("Model doim xato yozadigan so'zlar: butun so'z almashtiriladi, bosh harf saqlanadi."), content, "rulesNote");
    layout->addWidget(rulesNote);
    m_rules = new QTableWidget(0, 2, content);
    m_rules->setObjectName(QStringLiteral("rulesTable"));
    m_rules->setAccessibleName(tr("Almashtirishlar: eshitilgan so'z va yoziladigan so'z"));
    m_rules->setAccessibleDescription(rulesNote->text());
    rulesTitle->setBuddy(m_rules);
    m_rules->setHorizontalHeaderLabels({ tr("Eshitilgan"), tr("Yoziladigan") });
    m_rules->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_rules->verticalHeader()->setVisible(false);
    // Clicking a cell marks its whole row, the unit removeRule() deletes.
    m_rules->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_rules, 1);
    auto* addButton = new QPushButton(tr("Qo'shish"), content);
    addButton->setObjectName(QStringLiteral("addRuleButton"));
    addButton->setAccessibleName(tr("Almashtirish qo'shish"));
    connect(addButton, &QPushButton::clicked, this, &WordsWindow::addRule);
    auto* removeButton = new QPushButton(tr("O'chirish"), content);
    removeButton->setObjectName(QStringLiteral("removeRuleButton"));
    removeButton->setAccessibleName(tr("Tanlangan almashtirishni o'chirish"));
    connect(removeButton, &QPushButton::clicked, this, &WordsWindow::removeRule);
    auto* ruleButtons = new QHBoxLayout;
    ruleButtons->addWidget(addButton);
    ruleButtons->addWidget(removeButton);
    ruleButtons->addStretch(1);
    layout->addLayout(ruleButtons);

    layout->addSpacing(8);
    m_commandsCheck = new QCheckBox(
        tr("Aytilgan tinish belgilari: \u00ABvergul\u00BB, \u00ABnuqta\u00BB, \u00ABso'roq belgisi\u00BB, "
           "\u00AByangi qator\u00BB\u2026"),
        content);
    m_commandsCheck->setObjectName(QStringLiteral("spokenCommandsCheck"));
    layout->addWidget(m_commandsCheck);
    m_spaceCheck = new QCheckBox(tr("Matndan keyin bo'sh joy"), content);
    m_spaceCheck->setObjectName(QStringLiteral("spaceAfterCheck"));
    layout->addWidget(m_spaceCheck);

    m_status = note(QString(), content, "statusLabel");
    layout->addWidget(m_status);

    auto* cancel = new QPushButton(tr("Bekor qilish"), content);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    // Closing saves nothing: the edits stay in the hidden widgets until the next show() overwrites
    // them.
    connect(cancel, &QPushButton::clicked, m_window.get(), &QWidget::close);
    // A plain QWidget does not close on Escape as a QDialog does, so the shortcut presses the
    // cancel button.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), content), &QShortcut::activated, cancel, &QPushButton::click);
    auto* saveButton = new QPushButton(tr("Saqlash"), content);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    saveButton->setDefault(true);
    connect(saveButton, &QPushButton::clicked, this, &WordsWindow::save);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(saveButton);
    layout->addLayout(buttons);
    // The design's least size, wider where a long line in a larger font needs it.
    const QSize least = layout->totalMinimumSize();
    // Each side takes the larger value on its own: a layout that needs 520 by 480 gives a minimum
    // of 520 by 560.
    m_window->setMinimumSize(std::max(460, least.width()), std::max(560, least.height()));
}

// Merges the chosen file into the editor's text and not into the saved dictionary, so nothing is
// stored until save(). Imported entries go to the end, and those already present move there, which
// makes them the first to be kept when the model's limit cuts the list.
void WordsWindow::importFile()
{
    const std::optional<std::filesystem::path> file = m_chooseFile(m_window.get());
    if (!file)
        return;
    const WordFiles::Imported imported = WordFiles::importEntries(*file);
    // A failed import leaves the editor as it was and shows the reason.
    if (!imported.failure.empty()) {
        //: %1 is the reason.
        showStatus(tr("Fayl qo'shilmadi: %1").arg(qt(imported.failure)), true);
        return;
    }
    // Starting from the editor and not from the stored file keeps the words typed since show().
    const std::vector<std::string> before = entriesOf(m_dictionary);
    const std::vector<std::string> after = PersonalDictionary::merged(before, imported.entries);
    m_dictionary->setPlainText(dictionaryText(after));
    //: %1 is how many words were added.
    showStatus(tr("%1 ta so'z qo'shildi \u2014 saqlashni unutmang").arg(imported.entries.size()), false);
}

// Adds an empty row and opens its first cell for typing. A row left without a heard word does no
// harm, as save() passes over it.
void WordsWindow::addRule()
{
    const int row = m_rules->rowCount();
    m_rules->insertRow(row);
    // A new row has no items of its own, and editItem() below needs one to open.
    m_rules->setItem(row, 0, new QTableWidgetItem);
    m_rules->setItem(row, 1, new QTableWidgetItem);
    m_rules->setCurrentCell(row, 0);
    m_rules->editItem(m_rules->item(row, 0));
}

void WordsWindow::removeRule()
{
    // currentRow() is -1 when no cell is current, as in an empty table.
    const int row = m_rules->currentRow();
    if (row >= 0)
        m_rules->removeRow(row);
}

// Writes in a fixed order: the dictionary, the replacements if that worked, and the switches if
// both did. A failure at either file keeps the window open with the edits still in it; when only
// the replacements fail, the new dictionary is already stored, and saving again writes both files
// anew.
void WordsWindow::save()
{
    std::vector<Replacement> rules;
    for (int row = 0; row < m_rules->rowCount(); ++row) {
        // item() is null for a cell that was never given an item; the lambda below reads that as
        // empty text. simplified() also trims the ends and joins inner runs of whitespace, so "
        // bir  ikki " becomes "bir ikki".
        const QTableWidgetItem* heard = m_rules->item(row, 0);
        const QTableWidgetItem* written = m_rules->item(row, 1);
        // Line breaks and tabs typed into a cell would break the file's lines.
        const auto cell
            = [](const QTableWidgetItem* item) { return item ? utf8(item->text().simplified()) : std::string(); };
        // A row with nothing heard is dropped even when its other cell has text. An empty written
        // cell is kept, since such a rule deletes the heard word.
        if (cell(heard).empty())
            continue;
        rules.push_back(Replacement { cell(heard), cell(written) });
    }
    std::string failure = WordFiles::saveDictionary(entriesOf(m_dictionary));
    if (failure.empty())
        failure = WordFiles::saveReplacements(rules);
    if (!failure.empty()) {
        TovraLog::write("so'zlar saqlanmadi: " + failure);
        //: %1 is the reason.
        showStatus(tr("Saqlanmadi: %1").arg(qt(failure)), true);
        return;
    }
    // Reached only when both files are written, so a failed save leaves the stored switches
    // unchanged.
    Prefs::setSpokenCommands(m_commandsCheck->isChecked());
    Prefs::setSpaceAfterText(m_spaceCheck->isChecked());
    // The log gets the counts and not the user's words.
    TovraLog::write("so'zlar saqlandi: lug'at=" + std::to_string(entriesOf(m_dictionary).size())
        + " almashtirish=" + std::to_string(rules.size()));
    m_window->close();
}

// Hides the label when the text is empty, so the layout keeps no gap for it. The colour is set on
// each call, or the red of a failure would stay on the next ordinary message.
void WordsWindow::showStatus(const QString& text, bool failure)
{
    m_status->setText(text);
    m_status->setVisible(!text.isEmpty());
    UiLayout::setTextColor(m_status, failure ? UiLayout::kErrorRed : UiLayout::secondaryColor(m_window.get()));
}

} // namespace talqo
