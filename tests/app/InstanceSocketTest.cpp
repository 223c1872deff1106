#include "app/logic/InstanceSocket.h"
#include "TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace talqo {
namespace {

TEST(InstanceSocketTest, OneNamePerDisplay)
{
    const std::pair<const char*, const char*> rows[] = {
        { ":0", "talqo-0.sock" },
        { ":0.0", "talqo-0.sock" },
        { ":1.2", "talqo-1.sock" },
        { "localhost:10.0", "talqo-localhost_10.sock" },
        { "/tmp/launch-x/org.xquartz:0", "talqo-_tmp_launch-x_org_xquartz_0.sock" },
        { "", "talqo-nodisplay.sock" },
    };
    for (const auto& [display, name] : rows)
        EXPECT_EQ(InstanceSocket::fileName(display), name) << display;
}

// Sets an environment variable for one test.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value)
        : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(InstanceSocketTest, ThePrivateRuntimeFolderHoldsTheSocket)
{
    test::TempDir runtime;
    ::chmod(runtime.path().c_str(), 0700);
    ScopedEnvironment folder("XDG_RUNTIME_DIR", runtime.path().string());
    ScopedEnvironment display("DISPLAY", ":7");
    EXPECT_EQ(InstanceSocket::path(), runtime / "talqo-7.sock");
}

TEST(InstanceSocketTest, ARuntimeFolderOthersMayUseIsPassedOver)
{
    test::TempDir runtime;
    const std::filesystem::path fallback = "/tmp/talqo-" + std::to_string(::getuid());
    const std::filesystem::path link = runtime / "link";
    std::filesystem::create_directory(runtime / "private");
    ::chmod((runtime / "private").c_str(), 0700);
    std::filesystem::create_directory_symlink(runtime / "private", link);
    ScopedEnvironment display("DISPLAY", ":7");

    for (const std::string& unsafe :
        { (runtime / "open").string(), link.string(), std::string("relative"), (runtime / "missing").string() }) {
        std::filesystem::create_directory(runtime / "open");
        ::chmod((runtime / "open").c_str(), 0755);
        ScopedEnvironment folder("XDG_RUNTIME_DIR", unsafe);
        EXPECT_EQ(InstanceSocket::path(), fallback / "talqo-7.sock") << unsafe;
    }
}

} // namespace
} // namespace talqo
