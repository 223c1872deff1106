#include "app/logic/InstanceRequest.h"

#include <gtest/gtest.h>

namespace talqo {
namespace {

TEST(InstanceRequestTest, RelativeFilesAreResolvedAgainstTheLaunchingFolder)
{
    CommandLine line;
    line.toggle = true;
    line.retry = true;
    line.files = { "a.mp3", "../b/c.wav", "/abs/d.mp4", "./e f.ogg" };
    const InstanceRequest request = InstanceRequest::fromCommandLine(line, "/home/u/Music");
    EXPECT_TRUE(request.toggle);
    EXPECT_TRUE(request.retry);
    EXPECT_FALSE(request.cancel);
    EXPECT_EQ(request.files,
        (std::vector<std::string> { "/home/u/Music/a.mp3", "/home/u/b/c.wav", "/abs/d.mp4", "/home/u/Music/e f.ogg" }));
}

TEST(InstanceRequestTest, EncodedRequestsDecodeToThemselves)
{
    const InstanceRequest requests[] = {
        {},
        { .toggle = true, .files = {} },
        { .toggle = false, .files = { "/a b/c'd.mp3", "/ö/ü\n.wav" } },
        { .toggle = true, .files = { "/x" } },
        { .cancel = true, .files = {} },
        { .retry = true, .files = {} },
        { .toggle = true, .cancel = true, .retry = true, .files = { "/y" } },
    };
    for (const InstanceRequest& request : requests)
        EXPECT_EQ(InstanceRequest::decode(request.encode()), request);
}

TEST(InstanceRequestTest, AnythingElseIsRefused)
{
    using namespace std::string_literals;
    const std::pair<const char*, std::string> messages[] = {
        { "empty", "" },
        { "wrong header", "talqo-request-2\0"s },
        { "header without its end", "talqo-request-1"s },
        { "field without its end", "talqo-request-1\0T"s },
        { "unknown field", "talqo-request-1\0X\0"s },
        { "toggle twice", "talqo-request-1\0T\0T\0"s },
        { "cancel twice", "talqo-request-1\0C\0C\0"s },
        { "retry twice", "talqo-request-1\0R\0T\0R\0"s },
        { "flag with more letters", "talqo-request-1\0CR\0"s },
        { "relative file", "talqo-request-1\0Fa.mp3\0"s },
        { "empty file", "talqo-request-1\0F\0"s },
    };
    for (const auto& [name, bytes] : messages)
        EXPECT_FALSE(InstanceRequest::decode(bytes)) << name;
}

} // namespace
} // namespace talqo
