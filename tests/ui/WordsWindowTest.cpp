/*
 * Tests the words window against real files under the fake platform's folders and against its
 * settings. Showing the window loads the dictionary, the replacement rules and the switches into
 * the controls; edits stay there until the save button writes them, and cancelling drops them.
 * Each test acts through the controls and then compares the files, the preferences and the status
 * line. Import changes only the text in the editor, and a failed save must leave both the files
 * and the preferences as they were.
 */
#include "ui/WordsWindow.h"

#include "FakePlatform.h"
#include "RenameFault.h"
#include "words/PrefsWords.h"
#include "words/PromptFit.h"
#include "words/WordFiles.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include <cerrno>
#include <string>
#include <vector>

using talqo::Replacement;
using talqo::WordsWindow;
using talqo::test::readFile;
using talqo::test::writeFile;
namespace WordFiles = talqo::WordFiles;
namespace Prefs = talqo::Prefs;

namespace {

class WordsWindowTest : public ::testing::Test {
protected:
    template <class Widget> Widget* find(const char* name) const
    {
        Widget* found = window.window()->findChild<Widget*>(QString::fromLatin1(name));
        // EXPECT and not ASSERT, because a fatal assertion can be used only in a function that
        // returns void.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void click(const char* name) { find<QPushButton>(name)->click(); }

    std::vector<std::pair<std::string, std::string>> rows() const
    {
        std::vector<std::pair<std::string, std::string>> shown;
        const QTableWidget* table = find<QTableWidget>("rulesTable");
        for (int row = 0; row < table->rowCount(); ++row)
            shown.emplace_back(table->item(row, 0)->text().toStdString(), table->item(row, 1)->text().toStdString());
        return shown;
    }

    // Changes an item that is already there, so the row has to exist: a test clicks addRuleButton
    // before it fills a new row.
    void setCell(int row, int column, const QString& text)
    {
        find<QTableWidget>("rulesTable")->item(row, column)->setText(text);
    }

    QString status() const { return find<QLabel>("statusLabel")->text(); }

    talqo::test::FakePlatform platform;
    // Stands for the file dialog's result, and empty means cancelled. The hook reads it at each
    // call, so a test sets it just before the click.
    std::optional<std::filesystem::path> chosen;
    WordsWindow window { [this](QWidget*) { return chosen; } };
};

} // namespace

TEST_F(WordsWindowTest, ShowsTheFilesAsEditedByHandWithoutTheirBadLines)
{
    // The second line holds a control character and is left out of the editor, while its
    // neighbours stay. In the rules file the line without a tab has nothing to split it into two
    // cells and is dropped too.
    writeFile(WordFiles::dictionaryPath(), "Toshkent\nbad\x01\nTATU\n");
    writeFile(WordFiles::replacementsPath(), "TATU\tToshkent axborot texnologiyalari universiteti\nno tab\n");
    platform.settings.setBoolean("text.spokenCommands", true);
    window.show();
    EXPECT_EQ(find<QPlainTextEdit>("dictionaryEdit")->toPlainText(), QStringLiteral("Toshkent\nTATU\n"));
    EXPECT_EQ(rows(),
        (std::vector<std::pair<std::string, std::string>> {
            { "TATU", "Toshkent axborot texnologiyalari universiteti" } }));
    EXPECT_TRUE(find<QCheckBox>("spokenCommandsCheck")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("spaceAfterCheck")->isChecked()) << "off until asked";
    EXPECT_EQ(find<QCheckBox>("spaceAfterCheck")->text(), QStringLiteral("Matndan keyin bo'sh joy"));
}

TEST_F(WordsWindowTest, SaysWhenTheLastTakeGaveTheModelOnlyTheMostRecentEntries)
{
    const auto fitNote = [this] {
        const QLabel* label = find<QLabel>("fitLabel");
        // isVisibleTo() asks whether the label would be seen with the window open, so a label
        // hidden on its own gives the empty text.
        return label->isVisibleTo(window.window()) ? label->text() : QString();
    };
    talqo::PromptFit::record({ 3, 3 });
    window.show();
    EXPECT_EQ(fitNote(), QString()) << "all of it fitted";
    // The first number is how many entries fitted and the second how many there were. With 85 of
    // 120 the note appears, with 3 of 3 it stays hidden.
    talqo::PromptFit::record({ 85, 120 });
    window.show();
    EXPECT_EQ(fitNote(),
        QStringLiteral("Oxirgi diktovkada lug'atning 120 ta yozuvidan faqat oxirgi 85 tasi modelga sig'di."));
}

// Makes similar edits twice, cancelled the first time and saved the second, so that what reaches
// the files can be traced to the save button alone.
TEST_F(WordsWindowTest, SaveWritesTheFilesAndTheSwitchesCancelNothing)
{
    window.show();
    find<QPlainTextEdit>("dictionaryEdit")->setPlainText(QStringLiteral("  Samarqand \n\nOʻzbekiston\n"));
    click("addRuleButton");
    setCell(0, 0, QStringLiteral("chat jipiti"));
    find<QCheckBox>("spokenCommandsCheck")->setChecked(true);
    click("cancelButton");
    EXPECT_FALSE(window.window()->isVisible());
    EXPECT_FALSE(std::filesystem::exists(WordFiles::dictionaryPath()));
    EXPECT_FALSE(Prefs::spokenCommands());

    window.show();
    EXPECT_TRUE(rows().empty()) << "unsaved edits are dropped";
    find<QPlainTextEdit>("dictionaryEdit")->setPlainText(QStringLiteral("  Samarqand \n\nOʻzbekiston\n"));
    click("addRuleButton");
    setCell(0, 0, QStringLiteral("chat jipiti"));
    setCell(0, 1, QStringLiteral("ChatGPT"));
    click("addRuleButton");
    // A tab separates the two cells in the file and a line break ends the rule, so either one
    // inside a cell would break the format. Both are saved as a space.
    setCell(1, 0, QStringLiteral("two\tcells"));
    setCell(1, 1, QStringLiteral("one\nline"));
    // A third rule with only its right cell filled. With nothing to look for it is not written,
    // which leaves two lines in the file.
    click("addRuleButton");
    setCell(2, 1, QStringLiteral("nothing heard"));
    find<QCheckBox>("spokenCommandsCheck")->setChecked(true);
    find<QCheckBox>("spaceAfterCheck")->setChecked(true);
    click("saveButton");
    EXPECT_FALSE(window.window()->isVisible());
    // The four pieces of the typed text come out as two lines: outer spaces are trimmed and the
    // empty line is dropped.
    EXPECT_EQ(readFile(WordFiles::dictionaryPath()), "Samarqand\nOʻzbekiston\n");
    EXPECT_EQ(readFile(WordFiles::replacementsPath()), "chat jipiti\tChatGPT\ntwo cells\tone line\n");
    EXPECT_TRUE(Prefs::spokenCommands());
    EXPECT_TRUE(Prefs::spaceAfterText());

    window.show();
    // The remove button works on the current row, so one has to be chosen first. Removing row 0
    // leaves the other rule as the only line after the save.
    find<QTableWidget>("rulesTable")->setCurrentCell(0, 0);
    click("removeRuleButton");
    click("saveButton");
    EXPECT_EQ(readFile(WordFiles::replacementsPath()), "two cells\tone line\n");
}

TEST_F(WordsWindowTest, ImportAddsAFilesWordsAfterTheListAndRefusesWhatIsNoText)
{
    window.show();
    // Typed and not saved, so the import has to add to the text in the editor rather than to the
    // file.
    find<QPlainTextEdit>("dictionaryEdit")->setPlainText(QStringLiteral("Toshkent\nTATU\n"));
    chosen = platform.root / "names.txt";
    writeFile(*chosen, "Buxoro\r\nToshkent\n");
    click("importButton");
    // A word already in the list moves to its end instead of appearing twice: Toshkent, TATU plus
    // Buxoro, Toshkent gives TATU, Buxoro, Toshkent. The carriage return is dropped, and the
    // status counts both words of the file, the moved one included.
    EXPECT_EQ(find<QPlainTextEdit>("dictionaryEdit")->toPlainText(), QStringLiteral("TATU\nBuxoro\nToshkent\n"));
    EXPECT_TRUE(status().startsWith(QStringLiteral("2 ta so'z qo'shildi"))) << status().toStdString();
    EXPECT_FALSE(std::filesystem::exists(WordFiles::dictionaryPath())) << "written only on save";

    // The length is given because the constructor would otherwise stop at the first zero byte: one
    // byte, three letters and two zeros make 6. The literal is split because E is a hex digit and
    // would be read as part of the escape.
    writeFile(*chosen,
        std::string("\x7f"
                    "ELF\0\0",
            6));
    click("importButton");
    EXPECT_TRUE(status().startsWith(QStringLiteral("Fayl qo'shilmadi: "))) << status().toStdString();
    EXPECT_EQ(find<QPlainTextEdit>("dictionaryEdit")->toPlainText(), QStringLiteral("TATU\nBuxoro\nToshkent\n"));

    chosen.reset();
    click("importButton");
    EXPECT_EQ(find<QPlainTextEdit>("dictionaryEdit")->toPlainText(), QStringLiteral("TATU\nBuxoro\nToshkent\n"))
        << "a cancelled dialog changes nothing";
}

TEST_F(WordsWindowTest, AFailedSaveKeepsTheWindowOpenWithTheReasonAndTheOldFile)
{
    // Puts an older file in place, so that the failed save has something to preserve.
    ASSERT_EQ(WordFiles::saveDictionary({ "Toshkent" }), "");
    window.show();
    find<QPlainTextEdit>("dictionaryEdit")->setPlainText(QStringLiteral("Samarqand\n"));
    find<QCheckBox>("spokenCommandsCheck")->setChecked(true);
    {
        // The fault lasts as long as this object, so the inner block limits it to one click and
        // the later save goes through.
        const talqo::test::RenameFault full(WordFiles::dictionaryPath(), ENOSPC);
        click("saveButton");
    }
    EXPECT_TRUE(window.window()->isVisible());
    EXPECT_TRUE(status().startsWith(QStringLiteral("Saqlanmadi: "))) << status().toStdString();
    EXPECT_EQ(readFile(WordFiles::dictionaryPath()), "Toshkent\n");
    EXPECT_FALSE(Prefs::spokenCommands()) << "nothing of a failed save takes effect";
    // The same edits are saved without being typed again, which shows that the failure kept them
    // in the window.
    click("saveButton");
    EXPECT_FALSE(window.window()->isVisible());
    EXPECT_EQ(readFile(WordFiles::dictionaryPath()), "Samarqand\n");
}
