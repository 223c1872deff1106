#include "history/KeptTakes.h"

#include "FakePlatform.h"
#include "history/WavFile.h"
#include "platform/AtomicFile.h"
#include "platform/StateFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace talqo;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

class KeptTakesTest : public ::testing::Test {
protected:
    test::FakePlatform platform;
};

std::vector<float> ramp(std::size_t count)
{
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<float>(i % 200) / 100.0f - 1.0f;
    return samples;
}

} // namespace

TEST(WavFileTest, SamplesComeBackWithinOneStepAndOutOfRangeIsClipped)
{
    const std::vector<float> samples = { 0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f, 0.25f };
    const std::string bytes = WavFile::encode(samples);
    EXPECT_EQ(bytes.size(), 44u + 2 * samples.size());
    const std::optional<std::vector<float>> back = WavFile::decode(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), samples.size());
    const float expected[] = { 0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.0f, -1.0f, 0.25f };
    for (std::size_t i = 0; i < samples.size(); ++i)
        EXPECT_NEAR((*back)[i], expected[i], 1.0f / 32767.0f) << i;
    EXPECT_EQ(WavFile::decode(WavFile::encode({})), std::vector<float> {});
}

TEST(WavFileTest, BytesThatAreNotAKeptTakeDecodeToNothing)
{
    const std::string good = WavFile::encode({ 0.1f, 0.2f, 0.3f });
    struct Row {
        const char* label;
        std::string bytes;
    };
    std::string stereo = good;
    stereo[22] = 2;
    std::string rate = good;
    rate[24] = 0x44;
    std::string longer = good;
    longer[40] = 8;
    const Row rows[] = {
        { "empty", "" },
        { "header cut", good.substr(0, 30) },
        { "last sample cut", good.substr(0, good.size() - 1) },
        { "stereo", stereo },
        { "another rate", rate },
        { "data size beyond the file", longer },
        { "not RIFF", "RIFX" + good.substr(4) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_FALSE(WavFile::decode(row.bytes));
    }
}

TEST_F(KeptTakesTest, ATakeIsKeptPrivatelyUntilDiscarded)
{
    const std::optional<fs::path> take = KeptTakes::keep(ramp(16000));
    ASSERT_TRUE(take);
    EXPECT_EQ(take->parent_path(), StateFolder::path());
    struct stat info { };
    ASSERT_EQ(::stat(take->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    const std::optional<std::vector<float>> samples = KeptTakes::read(*take);
    ASSERT_TRUE(samples);
    EXPECT_EQ(samples->size(), 16000u);
    EXPECT_EQ(KeptTakes::sweep(), std::vector<fs::path> { *take });

    KeptTakes::discard(*take);
    EXPECT_FALSE(fs::exists(*take));
    EXPECT_FALSE(KeptTakes::read(*take));
    EXPECT_TRUE(KeptTakes::sweep().empty());
}

TEST_F(KeptTakesTest, SweepRemovesOldAndDamagedTakesAndKeepsTheRestOldestFirst)
{
    const fs::path first = *KeptTakes::keep(ramp(100));
    const fs::path old = *KeptTakes::keep(ramp(100));
    const fs::path damaged = *KeptTakes::keep(ramp(100));
    const fs::path last = *KeptTakes::keep(ramp(100));
    fs::last_write_time(old, fs::file_time_type::clock::now() - KeptTakes::kMaxAge - 1min);
    fs::last_write_time(first, fs::file_time_type::clock::now() - KeptTakes::kMaxAge + 1h);
    fs::resize_file(damaged, 43);
    const fs::path stranger = StateFolder::path() / "notes.txt";
    std::ofstream(stranger) << "not a take";

    EXPECT_EQ(KeptTakes::sweep(), (std::vector<fs::path> { first, last }));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_FALSE(fs::exists(damaged));
    EXPECT_TRUE(fs::exists(stranger)) << "only takes are swept";
    EXPECT_TRUE(platform.systemLog.contains("[tovra] yozuv 7 kundan eski, o'chirildi: " + old.filename().string()));
    EXPECT_TRUE(platform.systemLog.contains("[tovra] yozuv buzilgan, o'chirildi: " + damaged.filename().string()));
}

TEST_F(KeptTakesTest, AFolderThatCannotBeMadeKeepsNothingAndSaysWhy)
{
    fs::create_directories(platform.root / "state");
    std::ofstream(StateFolder::path()) << "a file where the folder goes";
    EXPECT_FALSE(KeptTakes::keep(ramp(100)));
    EXPECT_TRUE(KeptTakes::sweep().empty());
    bool logged = false;
    for (const std::string& line : platform.systemLog.lines())
        logged = logged || line.starts_with("[tovra] yozuv saqlanmadi: ");
    EXPECT_TRUE(logged);
}

TEST_F(KeptTakesTest, SweepRemovesTheTemporariesOfWritersThatDiedAndNothingElse)
{
    const fs::path take = *KeptTakes::keep(ramp(100));
    const std::string name = take.filename().string();
    // Above the largest pid Linux hands out: a writer that is surely gone.
    const std::string dead = "4194305";
    const std::string alive = std::to_string(::getpid());
    struct Row {
        const char* label;
        std::string name;
        bool swept;
    };
    const Row rows[] = {
        { "a take cut short by a kill", "." + name + "." + dead + ".0.123456.tmp", true },
        { "another take's, written whole", ".take-1-2-3.wav." + dead + ".7.99.tmp", true },
        { "one being written now", "." + name + "." + alive + ".1.123456.tmp", false },
        { "the history's", ".history.tsv." + dead + ".0.1.tmp", false },
        { "not a take's name", ".take.wav." + dead + ".0.1.tmp", false },
        { "no writer", "." + name + "..0.1.tmp", false },
        { "no leading dot", name + "." + dead + ".0.1.tmp", false },
        { "someone else's temporary", ".notes.txt." + dead + ".tmp", false },
    };
    for (const Row& row : rows)
        std::ofstream(StateFolder::path() / row.name) << WavFile::encode(ramp(100)).substr(0, 60);
    const std::string aged = "." + name + "." + alive + ".2.1.tmp";
    std::ofstream(StateFolder::path() / aged) << "RIFF";
    fs::last_write_time(StateFolder::path() / aged, fs::file_time_type::clock::now() - KeptTakes::kMaxAge - 1min);
    // A process killed in the middle of writing a take, by the real naming.
    const pid_t writer = ::fork();
    ASSERT_NE(writer, -1);
    if (writer == 0) {
        AtomicFile cut(StateFolder::path() / "take-9-9-9.wav");
        const bool written = cut.open(0600).empty() && cut.write("RIFF").empty();
        ::_exit(written ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(std::distance(fs::directory_iterator(StateFolder::path()), fs::directory_iterator()),
        static_cast<std::ptrdiff_t>(std::size(rows)) + 3);

    EXPECT_EQ(KeptTakes::sweep(), std::vector<fs::path> { take }) << "the final file stays";
    EXPECT_FALSE(fs::exists(StateFolder::path() / aged)) << "older than any take, whoever has the pid now";
    EXPECT_EQ(std::distance(fs::directory_iterator(StateFolder::path()), fs::directory_iterator()),
        static_cast<std::ptrdiff_t>(std::size(rows)) - 1)
        << "the killed writer's temporary went with the two dead writers' rows";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(fs::exists(StateFolder::path() / row.name), !row.swept);
        EXPECT_EQ(
            platform.systemLog.contains("[tovra] yozuvning chala qolgan vaqtinchalik fayli o'chirildi: " + row.name),
            row.swept);
    }
}
