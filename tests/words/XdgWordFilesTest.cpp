/*
 * Checks where the word files live under the real XDG path rules: in XDG_CONFIG_HOME if that is an
 * absolute path, otherwise in .config under HOME. Each row changes the environment and asks for
 * both paths again.
 */
#include "words/WordFiles.h"

#include "FakePlatform.h"
#include "ScopedEnv.h"
#include "platform/linux/xdg/XdgAppPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using talqo::test::ScopedEnv;

// The word files where the XDG rules put a user's configuration.
TEST(XdgWordFiles, LiveInTheConfigHomeOrHomeConfig)
{
    talqo::test::FakePlatform platform;
    talqo::XdgAppPaths paths;
    // Declared after platform and paths, so it is destroyed before either of them.
    const talqo::Install<talqo::AppPaths> installPaths { paths };
    const ScopedEnv home { "HOME", (platform.root / "home").string() };
    const struct {
        const char* label;
        std::optional<std::string> configHome;
        fs::path folder;
    } rows[] {
        { "absolute XDG_CONFIG_HOME", (platform.root / "xdg").string(), platform.root / "xdg" / "Talqo" },
        { "relative XDG_CONFIG_HOME is ignored", std::string("relative/config"),
            platform.root / "home" / ".config" / "Talqo" },
        { "unset", std::nullopt, platform.root / "home" / ".config" / "Talqo" },
    };
    for (const auto& row : rows) {
        // Scoped to one row; std::nullopt stands for the variable being unset. A folder remembered
        // from the first row would fail the second.
        const ScopedEnv configHome { "XDG_CONFIG_HOME", row.configHome };
        EXPECT_EQ(talqo::WordFiles::dictionaryPath(), row.folder / "dictionary.txt") << row.label;
        EXPECT_EQ(talqo::WordFiles::replacementsPath(), row.folder / "replacements.tsv") << row.label;
    }
}

} // namespace
