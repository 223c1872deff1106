#include "platform/linux/portal/RestoreTokenFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using talqo::RestoreTokenFile;
using talqo::test::TempDir;

namespace {

mode_t modeOf(const std::filesystem::path& path)
{
    struct stat status { };
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

} // namespace

TEST(RestoreTokenFileTest, ATokenIsKeptForTheUserAloneInAFolderMadeForIt)
{
    const TempDir dir;
    const RestoreTokenFile file(dir / "state" / "talqo" / "token");
    EXPECT_EQ(file.read(), "");

    EXPECT_EQ(file.replace("a2c1-77ef"), "");
    EXPECT_EQ(file.read(), "a2c1-77ef");
    EXPECT_EQ(modeOf(dir / "state" / "talqo" / "token"), 0600u);

    EXPECT_EQ(file.replace("b9"), "");
    EXPECT_EQ(file.read(), "b9");
    EXPECT_EQ(file.replace(""), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "state" / "talqo" / "token"));
    EXPECT_EQ(file.replace(""), "") << "nothing to remove is no failure";
}

TEST(RestoreTokenFileTest, AFileOthersCouldReadOrNotWrittenByTalqoIsNotUsed)
{
    const TempDir dir;
    const struct {
        const char* label;
        std::string bytes;
        mode_t mode;
    } rows[] = {
        { "readable by the group", "a2c1", 0640 },
        { "readable by everyone", "a2c1", 0644 },
        { "empty", "", 0600 },
        { "a line break inside", "a2c1\nrm", 0600 },
        { "binary", std::string("a\0b\xff", 4), 0600 },
        { "too long", std::string(2000, 'x'), 0600 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        talqo::test::writeFile(dir / "token", row.bytes);
        ::chmod((dir / "token").c_str(), row.mode);
        EXPECT_EQ(RestoreTokenFile(dir / "token").read(), "");
    }
}

TEST(RestoreTokenFileTest, AFolderThatCannotBeMadeIsReportedNotThrown)
{
    const TempDir dir;
    talqo::test::writeFile(dir / "state", "a file where the folder should be");
    const std::string failure = RestoreTokenFile(dir / "state" / "token").replace("a2c1");
    EXPECT_NE(failure, "");
    EXPECT_NE(failure.find((dir / "state").string()), std::string::npos) << failure;
}
