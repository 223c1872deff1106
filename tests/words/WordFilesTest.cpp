/*
 * Saves, reads and imports the user's word files on disk, under the fake platform's home. Saving
 * returns an empty string or a failure message; reading returns the good entries and reports bad
 * lines to the system log. The tests therefore compare three things: the returned values, the
 * bytes in the files and the number of matching log lines.
 */
#include "words/WordFiles.h"

#include "FakePlatform.h"
#include "RenameFault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace {

namespace WordFiles = talqo::WordFiles;
using talqo::Replacement;
using talqo::test::readFile;
using talqo::test::writeFile;

struct WordFilesTest : ::testing::Test {
    talqo::test::FakePlatform platform;

    // Counts log lines containing part, not occurrences within a line. An expected count of 1 thus
    // shows both that a bad line was reported and that it was not reported twice.
    std::size_t logLinesWith(std::string_view part) const
    {
        const std::vector<std::string> lines = platform.systemLog.lines();
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
    }
};

TEST_F(WordFilesTest, LiveInTheConfigFolderAndReadBackWhatWasSaved)
{
    EXPECT_EQ(WordFiles::dictionaryPath(), platform.home() / ".config" / "Talqo" / "dictionary.txt");
    EXPECT_EQ(WordFiles::replacementsPath(), platform.home() / ".config" / "Talqo" / "replacements.tsv");
    EXPECT_TRUE(WordFiles::dictionary().empty());
    EXPECT_TRUE(WordFiles::replacements().empty());
    // Both readers have just run without their files, so any complaint about that would be in the
    // log by now.
    EXPECT_EQ(logLinesWith("o'qilmadi"), 0U) << "a file not made yet is no failure";

    ASSERT_EQ(WordFiles::saveDictionary({ "Toshkent", "TATU" }), "");
    ASSERT_EQ(WordFiles::saveReplacements({ { "TATU", "Toshkent axborot texnologiyalari universiteti" } }), "");
    // Each entry ends with a line break, the last one included.
    EXPECT_EQ(readFile(WordFiles::dictionaryPath()), "Toshkent\nTATU\n");
    EXPECT_EQ(readFile(WordFiles::replacementsPath()), "TATU\tToshkent axborot texnologiyalari universiteti\n");
    EXPECT_EQ(WordFiles::dictionary(), (std::vector<std::string> { "Toshkent", "TATU" }));
    EXPECT_EQ(WordFiles::replacements(),
        (std::vector<Replacement> { { "TATU", "Toshkent axborot texnologiyalari universiteti" } }));
}

TEST_F(WordFilesTest, HandEditedBadLinesAreSkippedWithALogLineEach)
{
    // Saved by an editor that starts UTF-8 with a byte order mark and ends lines with CR LF.
    writeFile(WordFiles::replacementsPath(),
        "\xEF\xBB\xBF"
        "chat\tsuhbat\r\nno tab\r\n\tempty\r\nee\t\r\n");
    writeFile(WordFiles::dictionaryPath(),
        "\xEF\xBB\xBF"
        "Toshkent\nbad\x01line\nTATU\n");
    // "ee" with nothing after the tab is a rule that removes the word; the line with nothing
    // before the tab is dropped.
    EXPECT_EQ(WordFiles::replacements(), (std::vector<Replacement> { { "chat", "suhbat" }, { "ee", "" } }));
    EXPECT_EQ(WordFiles::dictionary(), (std::vector<std::string> { "Toshkent", "TATU" }));
    EXPECT_EQ(logLinesWith("replacements.tsv: 2-qator"), 1U);
    EXPECT_EQ(logLinesWith("replacements.tsv: 3-qator"), 1U);
    EXPECT_EQ(logLinesWith("dictionary.txt: 2-qator"), 1U);
}

TEST_F(WordFilesTest, AFailedSaveKeepsTheOldFileWhole)
{
    ASSERT_EQ(WordFiles::saveDictionary({ "Toshkent" }), "");
    {
        // The fault lasts for this block only. The save inside it must report a message, and the
        // file is examined after the fault has gone.
        const talqo::test::RenameFault full(WordFiles::dictionaryPath(), ENOSPC);
        EXPECT_NE(WordFiles::saveDictionary({ "Toshkent", "Samarqand" }), "");
    }
    EXPECT_EQ(readFile(WordFiles::dictionaryPath()), "Toshkent\n");
    // Counts the entries of the config folder; a default-constructed iterator marks the end. This
    // test saves only the dictionary, so one entry means that file and no leftover.
    const auto files = std::distance(std::filesystem::directory_iterator(WordFiles::dictionaryPath().parent_path()),
        std::filesystem::directory_iterator());
    EXPECT_EQ(files, 1) << "no temporary left beside it";
}

TEST_F(WordFilesTest, ImportTakesTextFilesOnly)
{
    struct Case {
        const char* label;
        std::string bytes;
        std::vector<std::string> entries;
        bool fails;
    };
    // The binary row passes its length because a plain C string would end at the NUL, after three
    // of the six bytes. Import is stricter than reading the dictionary: one line that is not UTF-8
    // refuses the whole file, so "Toshkent" before it is not kept. Blank lines alone are a
    // failure, not an empty list, and the last row is one byte over the limit.
    const Case cases[] {
        { "a word list", "Toshkent\n\nSamarqand\r\nBuxoro", { "Toshkent", "Samarqand", "Buxoro" }, false },
        { "binary", std::string("ELF\0\x01\x02", 6), {}, true },
        { "not UTF-8", "Toshkent\n\xe9t\xe9\n", {}, true },
        { "only blank lines", "\n \n", {}, true },
        { "too large", std::string(WordFiles::kLargestFile + 1, 'a'), {}, true },
    };
    for (const Case& c : cases) {
        const auto file = platform.root / "import.txt";
        writeFile(file, c.bytes);
        const WordFiles::Imported imported = WordFiles::importEntries(file);
        EXPECT_EQ(imported.entries, c.entries) << c.label;
        EXPECT_EQ(!imported.failure.empty(), c.fails) << c.label;
    }
    // A missing file is reported through failure as well, like unusable content.
    EXPECT_NE(WordFiles::importEntries(platform.root / "missing.txt").failure, "");
}

} // namespace
