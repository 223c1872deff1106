#include "app/logic/LoginItem.h"

#include "FakePlatform.h"
#include "ScopedEnv.h"
#include "platform/fake/FakeLoginItems.h"
#include "platform/linux/xdg/XdgLoginItems.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using talqo::FakeLoginItems;
using talqo::Install;
using talqo::LoginItems;
using talqo::XdgLoginItems;
using talqo::test::FakePlatform;
using talqo::test::readFile;
using talqo::test::ScopedEnv;
using talqo::test::writeFile;
namespace LoginItem = talqo::LoginItem;

namespace {

const std::string kLogPrefix = "[tovra] login item xato: ";

// desktop-file-validate's verdict on a file: empty when it accepts it.
std::string validatorComplaints(const fs::path& entry)
{
    const std::string command = "desktop-file-validate '" + entry.string() + "' 2>&1; echo \"exit $?\"";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        ::pclose(pipe);
    }
    return output == "exit 0\n" ? std::string() : output;
}

std::vector<std::string> folderNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The XDG entry in a fresh configuration folder, behind the login item.
class LoginItemTest : public ::testing::Test {
protected:
    fs::path autostart() const { return platform.root / "config" / "autostart"; }
    fs::path entry() const { return autostart() / "talqo.desktop"; }
    bool logged() const
    {
        for (const std::string& line : platform.systemLog.lines()) {
            if (line.rfind(kLogPrefix, 0) == 0 && line.size() > kLogPrefix.size())
                return true;
        }
        return false;
    }

    FakePlatform platform;
    ScopedEnv configHome { "XDG_CONFIG_HOME", (platform.root / "config").string() };
    XdgLoginItems items { "/opt/talqo/bin/talqo" };
    Install<LoginItems> install { items };
};

TEST_F(LoginItemTest, SwitchingOnWritesAValidEntryAndLeavesTheRestOfTheFolderAlone)
{
    writeFile(autostart() / "other.desktop", "[Desktop Entry]\nType=Application\nName=Other\nExec=other\n");
    EXPECT_FALSE(LoginItem::isEnabled());

    EXPECT_TRUE(LoginItem::set(true));
    EXPECT_TRUE(LoginItem::isEnabled());
    EXPECT_EQ(readFile(entry()),
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Talqo\n"
        "Exec=\"/opt/talqo/bin/talqo\"\n"
        "Icon=talqo\n"
        "Terminal=false\n"
        "X-GNOME-Autostart-enabled=true\n");
    EXPECT_EQ(validatorComplaints(entry()), "");

    EXPECT_TRUE(LoginItem::set(true)) << "switching on twice is no failure";
    EXPECT_TRUE(LoginItem::isEnabled());
    EXPECT_EQ(folderNames(autostart()), (std::vector<std::string> { "other.desktop", "talqo.desktop" }))
        << "no temporary file is left behind";

    EXPECT_TRUE(LoginItem::set(false));
    EXPECT_FALSE(LoginItem::isEnabled());
    EXPECT_TRUE(LoginItem::set(false)) << "switching off twice is no failure";
    EXPECT_EQ(folderNames(autostart()), std::vector<std::string> { "other.desktop" });
    EXPECT_EQ(readFile(autostart() / "other.desktop"), "[Desktop Entry]\nType=Application\nName=Other\nExec=other\n");
    EXPECT_TRUE(platform.systemLog.lines().empty());
}

TEST_F(LoginItemTest, TheEntryStartsTheRunningProgramByDefault)
{
    XdgLoginItems running;
    Install<LoginItems> installRunning { running };
    ASSERT_TRUE(LoginItem::set(true));
    const fs::path self = fs::read_symlink("/proc/self/exe");
    EXPECT_NE(readFile(entry()).find("\nExec=\"" + self.string() + "\"\n"), std::string::npos) << readFile(entry());
    EXPECT_EQ(validatorComplaints(entry()), "");
}

TEST_F(LoginItemTest, AnEntryCountsAsOnUnlessItIsHidden)
{
    const struct {
        const char* label;
        std::string text;
        bool enabled;
    } cases[] = {
        { "hidden", "[Desktop Entry]\nType=Application\nName=Talqo\nExec=talqo\nHidden=true\n", false },
        { "hidden, spaces around the equals sign", "[Desktop Entry]\nHidden = true\n", false },
        { "hidden false", "[Desktop Entry]\nExec=talqo\nHidden=false\n", true },
        { "hidden only in another group", "[Desktop Entry]\nExec=talqo\n[Desktop Action Toggle]\nHidden=true\n", true },
        { "empty file", "", true },
    };
    for (const auto& row : cases) {
        writeFile(entry(), row.text);
        EXPECT_EQ(LoginItem::isEnabled(), row.enabled) << row.label;
    }
    fs::remove(entry());
    fs::create_directories(entry());
    EXPECT_FALSE(LoginItem::isEnabled()) << "a folder of that name is no entry";
}

TEST_F(LoginItemTest, WithoutAnAbsoluteConfigHomeTheEntryGoesUnderTheHomeFolder)
{
    ScopedEnv home("HOME", (platform.root / "home").string());
    const std::optional<std::string> values[] = { std::nullopt, "", "relative/config" };
    for (const auto& value : values) {
        ScopedEnv config("XDG_CONFIG_HOME", value);
        EXPECT_EQ(XdgLoginItems::entryPath(), platform.root / "home/.config/autostart/talqo.desktop");
    }
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    ASSERT_TRUE(LoginItem::set(true));
    EXPECT_TRUE(fs::is_regular_file(platform.root / "home/.config/autostart/talqo.desktop"));
}

TEST_F(LoginItemTest, AnAutostartFolderThatIsAFileRefusesWithTheSystemsReason)
{
    writeFile(autostart(), "not a folder");
    EXPECT_FALSE(LoginItem::set(true));
    EXPECT_FALSE(LoginItem::isEnabled());
    ASSERT_EQ(platform.systemLog.lines().size(), 1u);
    const std::string line = platform.systemLog.lines().front();
    EXPECT_EQ(line.rfind(kLogPrefix, 0), 0u) << line;
    EXPECT_NE(line.find("Not a directory"), std::string::npos) << line;
    EXPECT_EQ(readFile(autostart()), "not a folder");
}

TEST_F(LoginItemTest, AFolderOfTheEntrysNameIsNeitherReplacedNorRemoved)
{
    fs::create_directories(entry());
    EXPECT_FALSE(LoginItem::set(true));
    EXPECT_FALSE(LoginItem::set(false));
    EXPECT_TRUE(fs::is_directory(entry()));
    EXPECT_EQ(platform.systemLog.lines().size(), 2u);
    EXPECT_EQ(folderNames(autostart()), std::vector<std::string> { "talqo.desktop" });
}

// Root writes into read-only folders, so the refusal is checked as an
// ordinary user: as "nobody" in a child process when the tests run as root.
TEST_F(LoginItemTest, AReadOnlyFolderRefusesBothWaysAndTheEntryStays)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path shared = platform.root / "shared";
    fs::create_directories(shared);
    fs::permissions(platform.root.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(shared, fs::perms::all);

    auto check = [&] {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            std::fprintf(stderr, "cannot become nobody\n");
            std::_Exit(2);
        }
        ::setenv("XDG_CONFIG_HOME", (shared / "config").c_str(), 1);
        const fs::path folder = shared / "config/autostart";
        const bool registered = LoginItem::set(true);
        ::chmod(folder.c_str(), 0555);
        const bool refusedOff = !LoginItem::set(false);
        const bool stillOn = LoginItem::isEnabled();
        const bool refusedOn = !LoginItem::set(true);
        const bool logged = platform.systemLog.lines().size() == 2 && this->logged();
        std::fprintf(stderr, "registered %d refusedOff %d stillOn %d refusedOn %d logged %d\n", registered, refusedOff,
            stillOn, refusedOn, logged);
        // Ends without exit handlers: as nobody the child may not be
        // traceable (fs.suid_dumpable), and LeakSanitizer's exit check
        // would fail on that rather than on a leak.
        std::_Exit(registered && refusedOff && stillOn && refusedOn && logged ? 0 : 1);
    };
    EXPECT_EXIT(check(), ::testing::ExitedWithCode(0), "registered 1 refusedOff 1 stillOn 1 refusedOn 1 logged 1");
}

TEST(XdgLoginItemEntry, QuotesTheProgramsPathAsDesktopEntriesRequire)
{
    const struct {
        const char* label;
        std::string path;
        std::string exec;
    } cases[] = {
        { "plain", "/usr/bin/talqo", R"(Exec="/usr/bin/talqo")" },
        { "space", "/home/ali/My Apps/talqo", R"(Exec="/home/ali/My Apps/talqo")" },
        { "double quote", R"(/opt/a"b/talqo)", R"(Exec="/opt/a\\"b/talqo")" },
        { "dollar and backtick", "/opt/$HOME`id`/talqo", R"(Exec="/opt/\\$HOME\\`id\\`/talqo")" },
        { "backslash", R"(/opt/a\b/talqo)", R"(Exec="/opt/a\\\\b/talqo")" },
        { "percent, no field code", "/opt/100%f/talqo", R"(Exec="/opt/100%%f/talqo")" },
        { "Uzbek letters", "/home/o‘g‘il/talqo", R"(Exec="/home/o‘g‘il/talqo")" },
    };
    talqo::test::TempDir root;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        const std::optional<std::string> text = XdgLoginItems::entryText(row.path);
        ASSERT_TRUE(text);
        EXPECT_NE(text->find("\n" + row.exec + "\n"), std::string::npos) << *text;
        writeFile(root / "talqo.desktop", *text);
        EXPECT_EQ(validatorComplaints(root / "talqo.desktop"), "");
    }
}

TEST(XdgLoginItemEntry, APathThatNoEntryCanHoldIsRefused)
{
    EXPECT_FALSE(XdgLoginItems::entryText("talqo"));
    EXPECT_FALSE(XdgLoginItems::entryText("/opt/two\nlines/talqo"));
    EXPECT_FALSE(XdgLoginItems::entryText("/opt/\xff/talqo"));

    FakePlatform platform;
    ScopedEnv config("XDG_CONFIG_HOME", (platform.root / "config").string());
    XdgLoginItems items { "/opt/two\nlines/talqo" };
    Install<LoginItems> install { items };
    EXPECT_FALSE(LoginItem::set(true));
    EXPECT_FALSE(LoginItem::isEnabled());
    EXPECT_FALSE(fs::exists(platform.root / "config/autostart/talqo.desktop"));
    ASSERT_EQ(platform.systemLog.lines().size(), 1u);
    EXPECT_EQ(platform.systemLog.lines().front().rfind(kLogPrefix, 0), 0u);
}

TEST(LoginItemOnTheFake, ARefusalLeavesTheStateAndLogsTheReasonVerbatim)
{
    FakePlatform platform;
    FakeLoginItems items;
    Install<LoginItems> install { items };
    items.enabled = true;
    items.refusal = "%s%n: operation not permitted";
    EXPECT_FALSE(LoginItem::set(false));
    EXPECT_TRUE(LoginItem::isEnabled());
    EXPECT_EQ(platform.systemLog.lines(),
        std::vector<std::string> { "[tovra] login item xato: %s%n: operation not permitted" });
}

} // namespace
