#include "model/ModelFileInstaller.h"

#include "FakePlatform.h"
#include "RenameFault.h"
#include "TinyModelBytes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using talqo::ModelFileInstaller;
using talqo::test::FakePlatform;
using talqo::test::readFile;
using talqo::test::RenameFault;
using talqo::test::tinyModelBytes;
using talqo::test::writeFile;
namespace fs = std::filesystem;

namespace {

// The installer on the fake main loop, installing into a fresh folder.
class ModelFileInstallerTest : public ::testing::Test {
protected:
    fs::path part() const { return platform.root / "data/Talqo/models/ggml-tovrastt.bin.part"; }
    fs::path final() const { return platform.root / "data/Talqo/models/ggml-tovrastt.bin"; }

    // Installs source and returns the failure message, "" for success.
    std::string install(const fs::path& source)
    {
        outcomes.clear();
        ModelFileInstaller installer(source);
        installer.setOnFinish([this](const std::optional<std::string>& failure) { outcomes.push_back(failure); });
        installer.start();
        EXPECT_TRUE(platform.mainLoop.waitUntil([this] { return !outcomes.empty(); }));
        EXPECT_EQ(outcomes.size(), 1u);
        return outcomes.empty() || !outcomes.front() ? "" : *outcomes.front();
    }

    // A model file on another file system than the test's folder, or nothing when there is none.
    fs::path onAnotherFileSystem() const
    {
        struct stat shm { };
        struct stat root { };
        if (::stat("/dev/shm", &shm) != 0 || ::stat(platform.root.path().c_str(), &root) != 0
            || shm.st_dev == root.st_dev)
            return {};
        const fs::path source = fs::path("/dev/shm") / ("talqo-installer-" + platform.root.path().filename().string());
        writeFile(source, tinyModelBytes());
        return source;
    }

    static std::size_t filesIn(const fs::path& folder)
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
    }

    FakePlatform platform;
    std::vector<std::optional<std::string>> outcomes;
};

TEST_F(ModelFileInstallerTest, AModelFileReplacesTheOldOneAndTheDownloadGoesOnlyThen)
{
    const fs::path source = platform.home() / "models/whisper-uz.bin";
    writeFile(source, tinyModelBytes());
    writeFile(final(), "old model");
    writeFile(part(), "first bytes of a download");
    EXPECT_EQ(install(source), "");
    EXPECT_TRUE(readFile(final()) == tinyModelBytes());
    EXPECT_FALSE(fs::exists(part())) << "of no more use once the model is in place";
    EXPECT_EQ(filesIn(final().parent_path()), 1u) << "no temporary left";
    EXPECT_TRUE(readFile(source) == tinyModelBytes()) << "the user's file stays where it was";
    EXPECT_TRUE(fs::equivalent(source, final())) << "same file system: a second name, no copy";
    EXPECT_TRUE(platform.systemLog.contains(
        "[tovra] model: tanlangan fayl o'rnatildi (" + source.string() + ") → " + final().string()));
}

TEST_F(ModelFileInstallerTest, AFileOnAnotherFileSystemIsCopied)
{
    const fs::path source = onAnotherFileSystem();
    if (source.empty())
        GTEST_SKIP() << "no second file system to copy from";
    EXPECT_EQ(install(source), "");
    EXPECT_TRUE(readFile(final()) == tinyModelBytes());
    EXPECT_FALSE(fs::equivalent(source, final()));
    EXPECT_EQ(filesIn(final().parent_path()), 1u) << "no temporary left";
    fs::remove(source);
}

TEST_F(ModelFileInstallerTest, AFailedCopyOrRenameKeepsTheOldModelAndTheDownload)
{
    writeFile(final(), "old model");
    writeFile(part(), "first bytes of a download");
    const auto keptBoth = [this] {
        EXPECT_EQ(readFile(final()), "old model");
        EXPECT_EQ(readFile(part()), "first bytes of a download");
        EXPECT_EQ(filesIn(final().parent_path()), 2u) << "no temporary left";
    };
    {
        SCOPED_TRACE("the rename is refused");
        const fs::path source = platform.home() / "model.bin";
        writeFile(source, tinyModelBytes());
        RenameFault fault(final(), EIO);
        EXPECT_EQ(install(source), "Faylga yozib bo'lmadi: Input/output error. Diskda joy borligini tekshiring.");
        keptBoth();
    }
    const fs::path source = onAnotherFileSystem();
    if (source.empty())
        GTEST_SKIP() << "no second file system to copy from";
    {
        SCOPED_TRACE("the copy runs into a file-size limit, which stops even root");
        rlimit previous {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = previous;
        limited.rlim_cur = tinyModelBytes().size() / 2;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        const std::string failure = install(source);
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        EXPECT_EQ(failure, "Faylga yozib bo'lmadi: File too large. Diskda joy borligini tekshiring.");
        keptBoth();
    }
    fs::remove(source);
}

TEST_F(ModelFileInstallerTest, RefusedFilesLeaveNothingUnderTheFinalName)
{
    const std::string model = tinyModelBytes();
    const std::string notAModel
        = "” Talqo ishlata oladigan whisper.cpp modeli emas yoki to'liq emas. Boshqa faylni tanlang.";
    const fs::path folder = platform.home() / "picked";
    writeFile(folder / "cut.bin", model.substr(0, model.size() / 2));
    writeFile(folder / "text.bin", "salom");
    writeFile(folder / "extra.bin", model + "x");
    fs::create_directories(folder / "models.bin");
    fs::create_symlink(folder / "gone.bin", folder / "dangling.bin");
    const struct {
        const char* label;
        fs::path source;
        std::string message;
    } rows[] = {
        { "truncated model", folder / "cut.bin", "“cut.bin" + notAModel },
        { "not a model at all", folder / "text.bin", "“text.bin" + notAModel },
        { "bytes after the last tensor", folder / "extra.bin", "“extra.bin" + notAModel },
        { "a directory", folder / "models.bin", "“models.bin” fayl emas. Model faylini tanlang." },
        { "unreadable", folder / "dangling.bin", "Faylni o'qib bo'lmadi: “dangling.bin” (No such file or directory)." },
    };
    // A download's partial file is kept: a refused file never touches it.
    writeFile(part(), model.substr(0, 1000));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(install(row.source), row.message);
        EXPECT_FALSE(fs::exists(final()));
        EXPECT_TRUE(readFile(part()) == model.substr(0, 1000));
        EXPECT_TRUE(
            platform.systemLog.contains("[tovra] model: XATO — tanlangan fayl rad etildi: " + row.source.string()));
    }
}

TEST_F(ModelFileInstallerTest, ALinkIsFollowedToItsFile)
{
    const fs::path source = platform.home() / "models/whisper-uz.bin";
    writeFile(source, tinyModelBytes());
    fs::create_symlink("models/whisper-uz.bin", platform.home() / "link.bin");
    EXPECT_EQ(install(platform.home() / "link.bin"), "");
    EXPECT_FALSE(fs::is_symlink(final()));
    EXPECT_TRUE(readFile(final()) == tinyModelBytes());
}

TEST_F(ModelFileInstallerTest, AnInstallerDestroyedEarlyDeliversNothing)
{
    const fs::path source = platform.home() / "model.bin";
    writeFile(source, tinyModelBytes());
    {
        ModelFileInstaller installer(source);
        installer.setOnFinish([this](const std::optional<std::string>& failure) { outcomes.push_back(failure); });
        installer.start();
    }
    platform.mainLoop.runPending();
    EXPECT_TRUE(outcomes.empty());
}

} // namespace
