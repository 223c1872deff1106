#include "FakePlatform.h"
#include "app/logic/LogFile.h"
#include "app/logic/Onboarding.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace talqo {
namespace {

using test::FakePlatform;

struct OnboardingTest : ::testing::Test {
    FakePlatform platform;
    std::vector<std::string> steps;

    Onboarding::Steps recorded(bool loginItemResult = true)
    {
        return {
            .setLoginItem =
                [this, loginItemResult](bool on) {
                    steps.push_back(on ? "login(on)" : "login(off)");
                    return loginItemResult;
                },
            .showWelcome = [this] { steps.push_back("welcome"); },
            .recheckInputTrust = [this] { steps.push_back("recheck"); },
        };
    }
};

TEST_F(OnboardingTest, FirstLaunchSwitchesLoginOnAndShowsTheWelcomeOnce)
{
    Onboarding::startIfNeeded(recorded());
    EXPECT_EQ(steps, (std::vector<std::string> { "login(on)", "welcome" }));
    EXPECT_TRUE(platform.settings.boolean("didOnboard"));

    steps.clear();
    Onboarding::startIfNeeded(recorded());
    EXPECT_EQ(steps, (std::vector<std::string> { "recheck" }));
}

TEST_F(OnboardingTest, ARefusedLoginItemStillCompletesTheFirstLaunch)
{
    Onboarding::startIfNeeded(recorded(false));
    EXPECT_EQ(steps, (std::vector<std::string> { "login(on)", "welcome" }));
    EXPECT_TRUE(platform.settings.boolean("didOnboard"));
}

TEST_F(OnboardingTest, AHandEditedFalseCountsAsAFirstLaunch)
{
    platform.settings.setBoolean("didOnboard", false);
    Onboarding::startIfNeeded(recorded());
    EXPECT_EQ(steps, (std::vector<std::string> { "login(on)", "welcome" }));
}

mode_t modeOf(const std::filesystem::path& path)
{
    struct stat status { };
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}

TEST(LogFileTest, BeforeAnythingWasLoggedAnEmptyPrivateFileIsCreated)
{
    FakePlatform platform;
    const std::string path = LogFile::prepare();
    EXPECT_EQ(path, (platform.home() / "tovra-stt" / "dictation.log").string());
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    EXPECT_EQ(modeOf(platform.home() / "tovra-stt"), 0700u);
    EXPECT_EQ(modeOf(path), 0600u);
}

TEST(LogFileTest, AnExistingLogIsLeftAsItIs)
{
    FakePlatform platform;
    test::writeFile(platform.home() / "tovra-stt" / "dictation.log", "2025-03-01T08:15:42Z toggle\n");
    EXPECT_EQ(test::readFile(LogFile::prepare()), "2025-03-01T08:15:42Z toggle\n");
}

TEST(LogFileTest, AFolderThatCannotBeMadeOnlyMeansNothingToOpen)
{
    FakePlatform platform;
    test::writeFile(platform.home() / "tovra-stt", "a file where the folder should be");
    const std::string path = LogFile::prepare();
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace talqo
