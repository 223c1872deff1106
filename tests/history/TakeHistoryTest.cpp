/*
 * Runs the take history against real files below the root of a FakePlatform and looks at the
 * result from both sides: through load, and through the modes, names and bytes on disk. The cases
 * follow a file through its life, from the first add over the size limit, switching off and
 * clearing to content that cannot be parsed. TakeHistory takes no path or platform argument, so
 * the fixture's platform has to exist before its first call.
 */
#include "history/TakeHistory.h"

#include "FakePlatform.h"
#include "platform/StateFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

using namespace talqo;
namespace fs = std::filesystem;

namespace {

// Varies the numbers and the text with n, so comparing whole entries tells which takes survived
// and in what order.
HistoryEntry take(int n)
{
    return { 1765000000 + n, 1000 + n, Script::latin, n % 2 == 0, "matn " + std::to_string(n), "" };
}

mode_t modeOf(const fs::path& path)
{
    struct stat info { };
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // Drops the file type bits, which would otherwise make the comparison with 0600 or 0700 fail.
    return info.st_mode & 07777;
}

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class TakeHistoryTest : public ::testing::Test {
protected:
    test::FakePlatform platform;
};

} // namespace

TEST_F(TakeHistoryTest, TakesAreKeptInAUserOnlyFileInAUserOnlyFolder)
{
    EXPECT_EQ(TakeHistory::filePath(), platform.root / "state" / "Talqo" / "history.tsv");
    EXPECT_TRUE(TakeHistory::load().empty()) << "no file yet";
    ASSERT_EQ(TakeHistory::add(take(1)), "");
    ASSERT_EQ(TakeHistory::add(take(2)), "");
    EXPECT_EQ(TakeHistory::load(), (std::vector<HistoryEntry> { take(1), take(2) }));
    EXPECT_EQ(modeOf(TakeHistory::filePath()), 0600u);
    EXPECT_EQ(modeOf(StateFolder::path()), 0700u);
    for (const auto& entry : fs::directory_iterator(StateFolder::path()))
        EXPECT_EQ(entry.path().filename(), "history.tsv") << "no temporary left behind";
}

TEST_F(TakeHistoryTest, AFolderMadeWiderIsNarrowedOnTheNextTake)
{
    fs::create_directories(StateFolder::path());
    fs::permissions(StateFolder::path(), fs::perms::all, fs::perm_options::replace);
    ASSERT_EQ(TakeHistory::add(take(1)), "");
    EXPECT_EQ(modeOf(StateFolder::path()), 0700u);
}

TEST_F(TakeHistoryTest, TheOldestTakesDropOffBeyondTwoHundred)
{
    // Takes 0 to 202 are 203 entries; dropping the three oldest leaves 3 to 202, which is 200.
    for (int n = 0; n < 203; ++n)
        ASSERT_EQ(TakeHistory::add(take(n)), "");
    const std::vector<HistoryEntry> kept = TakeHistory::load();
    ASSERT_EQ(kept.size(), TakeHistory::kCapacity);
    EXPECT_EQ(kept.front(), take(3));
    EXPECT_EQ(kept.back(), take(202));
}

TEST_F(TakeHistoryTest, TurnedOffNothingIsWrittenAndTheFileIsRemoved)
{
    ASSERT_EQ(TakeHistory::add(take(1)), "");
    EXPECT_TRUE(TakeHistory::enabled()) << "on when never set";
    TakeHistory::setEnabled(false);
    EXPECT_FALSE(fs::exists(TakeHistory::filePath()));
    // An add while turned off reports success, so callers need not check the setting first.
    ASSERT_EQ(TakeHistory::add(take(2)), "");
    EXPECT_FALSE(fs::exists(TakeHistory::filePath()));
    EXPECT_TRUE(TakeHistory::load().empty());

    TakeHistory::setEnabled(true);
    ASSERT_EQ(TakeHistory::add(take(3)), "");
    // Take 1 went with the file and take 2 was not stored, so turning history on again brings
    // neither back.
    EXPECT_EQ(TakeHistory::load(), std::vector<HistoryEntry> { take(3) });
}

TEST_F(TakeHistoryTest, ClearRemovesEveryTake)
{
    ASSERT_EQ(TakeHistory::add(take(1)), "");
    EXPECT_EQ(TakeHistory::clear(), "");
    EXPECT_TRUE(TakeHistory::load().empty());
    EXPECT_EQ(TakeHistory::clear(), "") << "nothing to clear is no failure";
}

TEST_F(TakeHistoryTest, AFileThatIsNotAHistoryIsSetAsideNotOverwritten)
{
    fs::create_directories(StateFolder::path());
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // load reads them.
    std::ofstream(TakeHistory::filePath()) << "qo'lda yozilgan\n";
    // It is the load that moves the unknown file aside; the add further down then starts a new one
    // and must leave the moved copy alone.
    EXPECT_TRUE(TakeHistory::load().empty());
    const fs::path aside = TakeHistory::filePath().string() + ".damaged";
    EXPECT_EQ(contents(aside), "qo'lda yozilgan\n");
    EXPECT_TRUE(platform.systemLog.contains("[tovra] tarix: fayl tanilmadi, " + aside.string() + " ga olindi"));

    ASSERT_EQ(TakeHistory::add(take(1)), "");
    EXPECT_EQ(TakeHistory::load(), std::vector<HistoryEntry> { take(1) });
    EXPECT_EQ(contents(aside), "qo'lda yozilgan\n");
}

TEST_F(TakeHistoryTest, ATornLastLineIsLoggedAndTheNextTakeRewritesTheFileClean)
{
    ASSERT_EQ(TakeHistory::add(take(1)), "");
    // The fragment has no newline, so a plain append of the next take would join it and be lost
    // with it.
    std::ofstream(TakeHistory::filePath(), std::ios::app) << "1765000099\t10";
    EXPECT_EQ(TakeHistory::load(), std::vector<HistoryEntry> { take(1) });
    EXPECT_TRUE(platform.systemLog.contains("[tovra] tarix: 1 ta buzilgan qator o'tkazib yuborildi"));
    ASSERT_EQ(TakeHistory::add(take(2)), "");
    EXPECT_EQ(contents(TakeHistory::filePath()).back(), '\n');
    EXPECT_EQ(TakeHistory::load(), (std::vector<HistoryEntry> { take(1), take(2) }));
}

TEST_F(TakeHistoryTest, AStateFolderThatCannotBeMadeIsAFailureNotACrash)
{
    fs::create_directories(platform.root / "state");
    // A regular file at the folder's path makes creating the folder fail.
    std::ofstream(StateFolder::path()) << "a file where the folder goes";
    EXPECT_NE(TakeHistory::add(take(1)), "");
    EXPECT_TRUE(TakeHistory::load().empty());
}
