#include "app/logic/ToggleCommand.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

namespace talqo {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;

// Every place a talqo can sit, under one temporary root: this program, an
// unrelated one, one that cannot run, a folder of that name, links to this
// program and to its folder, and folders whose names a shell would misread.
class ToggleCommandTest : public ::testing::Test {
protected:
    ToggleCommandTest()
    {
        for (const char* folder : { "app", "my apps", "it's", "a$b;c&d*", "Oʻzbek_1.0+x,y@z%=" })
            program(root / folder / "talqo", "self", fs::perms::owner_all);
        program(root / "other" / "talqo", "other", fs::perms::owner_all);
        program(root / "plain" / "talqo", "plain", fs::perms::owner_read | fs::perms::owner_write);
        fs::create_directories(root / "dirbin" / "talqo");
        fs::create_directories(root / "links");
        fs::create_symlink("../app/talqo", root / "links" / "talqo");
        fs::create_symlink("app", root / "linkedapp");
        fs::create_directories(root / "elsewhere");
    }

    // A script that writes who it is and its arguments to $RAN.
    static void program(const fs::path& path, const std::string& who, fs::perms perms)
    {
        writeFile(path, "#!/bin/sh\nprintf '%s %s' " + who + " \"$*\" > \"$RAN\"\n");
        fs::permissions(path, perms);
    }

    std::string expand(std::string text) const
    {
        const std::string key = "{root}";
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at))
            text.replace(at, key.size(), root.path().string());
        return text;
    }

    // Runs the line as a desktop's shortcut would: through sh, from a folder
    // of its own, with the given PATH; what the started talqo wrote.
    std::string runFromShortcut(const std::string& line, const std::string& path) const
    {
        const std::string script = "cd \"$HERE\" && " + line;
        std::vector<std::string> environment
            = { "PATH=" + path, "RAN=" + (root / "ran").string(), "HERE=" + (root / "elsewhere").string() };
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string sh = "/bin/sh";
        std::string dashC = "-c";
        std::string command = script;
        char* argv[] = { sh.data(), dashC.data(), command.data(), nullptr };
        fs::remove(root / "ran");
        pid_t child = 0;
        if (posix_spawn(&child, "/bin/sh", nullptr, nullptr, argv, envp.data()) != 0)
            return "spawn failed";
        int status = 0;
        waitpid(child, &status, 0);
        return readFile(root / "ran");
    }

    TempDir root;
};

TEST_F(ToggleCommandTest, TheShownLineRunsThisProgramWithToggle)
{
    const struct {
        const char* name;
        const char* executable;
        const char* path;
        const char* expected;
    } rows[] = {
        { "first on PATH is this program", "app/talqo", "/usr/bin:{root}/app:/bin", "talqo --toggle" },
        { "a link on PATH leads to this program", "app/talqo", "{root}/links", "talqo --toggle" },
        { "a linked folder on PATH", "app/talqo", "{root}/linkedapp", "talqo --toggle" },
        { "started through a link, found in the real folder", "links/talqo", "{root}/app", "talqo --toggle" },
        { "another talqo comes first", "app/talqo", "{root}/other:{root}/app", "{root}/app/talqo --toggle" },
        { "one that cannot run and a folder are passed over", "app/talqo", "{root}/plain:{root}/dirbin:{root}/app",
            "talqo --toggle" },
        { "not on PATH", "app/talqo", "{root}/elsewhere", "{root}/app/talqo --toggle" },
        { "empty PATH", "app/talqo", "", "{root}/app/talqo --toggle" },
        { "relative entries depend on the folder and are skipped", "app/talqo", ":.:app", "{root}/app/talqo --toggle" },
        { "the shown path is resolved", "links/../app/talqo", "", "{root}/app/talqo --toggle" },
        { "a space is quoted", "my apps/talqo", "", "'{root}/my apps/talqo' --toggle" },
        { "a single quote is closed, escaped and reopened", "it's/talqo", "", "'{root}/it'\\''s/talqo' --toggle" },
        { "shell characters are quoted", "a$b;c&d*/talqo", "", "'{root}/a$b;c&d*/talqo' --toggle" },
        { "Uzbek letters and harmless punctuation stay bare", "Oʻzbek_1.0+x,y@z%=/talqo", "",
            "{root}/Oʻzbek_1.0+x,y@z%=/talqo --toggle" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = expand(row.path);
        const std::string line = ToggleCommand::line(root / row.executable, path);
        EXPECT_EQ(line, expand(row.expected));
        EXPECT_EQ(runFromShortcut(line, path), "self --toggle");
    }
}

TEST_F(ToggleCommandTest, AProgramNoLongerOnDiskIsShownByItsAbsolutePath)
{
    // A replaced or deleted executable cannot be resolved; its path still says the most.
    EXPECT_EQ(
        ToggleCommand::line(root / "gone" / "talqo", (root / "gone").string()), expand("{root}/gone/talqo --toggle"));
}

} // namespace
} // namespace talqo
