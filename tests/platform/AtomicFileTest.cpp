#include "platform/AtomicFile.h"

#include "RenameFault.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

using talqo::AtomicFile;
using talqo::test::readFile;
using talqo::test::RenameFault;
using talqo::test::TempDir;
using talqo::test::writeFile;
namespace fs = std::filesystem;

namespace {

std::size_t entriesIn(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(AtomicFileTest, WritesReplacesAndLeavesNothingBehindOnFailure)
{
    TempDir dir;
    const auto target = dir / "matn_tovra.txt";
    EXPECT_EQ(AtomicFile::write(target, "birinchi"), "");
    EXPECT_EQ(readFile(target), "birinchi");
    EXPECT_EQ(AtomicFile::write(target, "ikkinchi ✅"), "");
    EXPECT_EQ(readFile(target), "ikkinchi ✅");
    EXPECT_EQ(entriesIn(dir.path()), 1u) << "no temporary left";

    EXPECT_EQ(AtomicFile::write(dir / "missing/folder/a.txt", "x"), "No such file or directory");
    fs::create_directory(dir / "folder");
    writeFile(dir / "folder/inside", "x");
    EXPECT_NE(AtomicFile::write(dir / "folder", "x"), "") << "a folder is not replaced by a file";
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_EQ(entriesIn(dir.path()), 2u);
}

TEST(AtomicFileTest, AFailedRenameKeepsTheOldFileAndRemovesTheTemporary)
{
    TempDir dir;
    const auto target = dir / "model.bin";
    writeFile(target, "old");
    {
        RenameFault fault(target, EIO);
        EXPECT_EQ(AtomicFile::write(target, "new"), "Input/output error");
        AtomicFile linked(target);
        writeFile(dir / "source.bin", "linked");
        ASSERT_EQ(linked.link(dir / "source.bin"), "");
        EXPECT_EQ(linked.commit(), "Input/output error");
        EXPECT_TRUE(linked.temporaryPath().empty());
    }
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(readFile(dir / "source.bin"), "linked");
    EXPECT_EQ(entriesIn(dir.path()), 2u) << "no temporary left";
}

TEST(AtomicFileTest, ATemporaryNotCommittedIsRemoved)
{
    TempDir dir;
    const auto target = dir / "model.bin";
    writeFile(target, "old");
    fs::path temporary;
    {
        AtomicFile file(target);
        ASSERT_EQ(file.open(), "");
        temporary = file.temporaryPath();
        EXPECT_EQ(temporary.parent_path(), dir.path());
        EXPECT_NE(temporary.filename().string().rfind(".model.bin.", 0), std::string::npos);
        EXPECT_EQ(file.write("half"), "");
        EXPECT_TRUE(fs::exists(temporary));
    }
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(readFile(target), "old");
}

TEST(AtomicFileTest, ALinkGivesTheSameFileTheFinalName)
{
    TempDir dir;
    writeFile(dir / "source.bin", "bytes");
    AtomicFile file(dir / "final.bin");
    ASSERT_EQ(file.link(dir / "source.bin"), "");
    EXPECT_EQ(file.commit(), "");
    EXPECT_TRUE(fs::equivalent(dir / "source.bin", dir / "final.bin"));
    EXPECT_EQ(file.link(dir / "missing.bin"), "No such file or directory");
    EXPECT_EQ(entriesIn(dir.path()), 2u);
}

TEST(AtomicFileTest, AGivenModeIsExactAndTheDefaultFollowsTheUmask)
{
    TempDir dir;
    const mode_t previous = ::umask(077);
    EXPECT_EQ(AtomicFile::write(dir / "exact", "x", 0644), "");
    EXPECT_EQ(AtomicFile::write(dir / "private", "x"), "");
    ::umask(previous);
    struct stat exact { };
    struct stat umasked { };
    ASSERT_EQ(::stat((dir / "exact").c_str(), &exact), 0);
    ASSERT_EQ(::stat((dir / "private").c_str(), &umasked), 0);
    EXPECT_EQ(exact.st_mode & 0777, 0644u);
    EXPECT_EQ(umasked.st_mode & 0777, 0600u);
}

} // namespace
