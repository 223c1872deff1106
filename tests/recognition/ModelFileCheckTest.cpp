#include "model/ModelFileCheck.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using talqo::isCompleteModelFile;
using talqo::test::TempDir;
using talqo::test::writeFile;

namespace {

template <class T> std::string bytesOf(T value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// Magic, hyper-parameters, a 2 x 3 filter bank and a two-word vocabulary.
std::string header()
{
    std::string out = bytesOf<std::uint32_t>(0x67676d6c);
    for (int i = 0; i < 11; ++i)
        out += bytesOf<std::int32_t>(1);
    out += bytesOf<std::int32_t>(2) + bytesOf<std::int32_t>(3) + std::string(2 * 3 * 4, '\0');
    out += bytesOf<std::int32_t>(2);
    for (std::string word : { " ", " salom" })
        out += bytesOf<std::uint32_t>(static_cast<std::uint32_t>(word.size())) + word;
    return out;
}

std::string tensor(std::int32_t type, std::vector<std::int32_t> dims, std::size_t dataBytes)
{
    const std::string name = "decoder.ln.weight";
    std::string out = bytesOf<std::int32_t>(static_cast<std::int32_t>(dims.size()))
        + bytesOf<std::int32_t>(static_cast<std::int32_t>(name.size())) + bytesOf<std::int32_t>(type);
    for (std::int32_t d : dims)
        out += bytesOf<std::int32_t>(d);
    return out + name + std::string(dataBytes, '\x11');
}

// ggml type numbers and sizes as whisper.cpp files store them.
constexpr std::int32_t kF32 = 0, kF16 = 1, kQ4_0 = 2, kRemovedQ4_2 = 4, kQ5_0 = 6, kQ8_0 = 8;

} // namespace

TEST(ModelFileCheckTest, AcceptsWholeFilesOfEveryStoredType)
{
    // Real models are often quantized: 32 weights per block of 18, 22 or 34 bytes.
    const struct {
        const char* label;
        std::string body;
    } rows[] = {
        { "f32 vector", tensor(kF32, { 6 }, 24) },
        { "f16 matrix", tensor(kF16, { 4, 3 }, 24) },
        { "q4_0 matrix", tensor(kQ4_0, { 64, 2 }, 4 * 18) },
        { "q5_0 matrix", tensor(kQ5_0, { 32, 3 }, 3 * 22) },
        { "q8_0 matrix", tensor(kQ8_0, { 64, 2 }, 4 * 34) },
        { "several tensors", tensor(kF32, { 2 }, 8) + tensor(kQ8_0, { 32 }, 34) + tensor(kF16, { 3, 1, 1 }, 6) },
    };
    TempDir dir;
    for (const auto& row : rows) {
        writeFile(dir / "model.bin", header() + row.body);
        EXPECT_TRUE(isCompleteModelFile((dir / "model.bin").c_str())) << row.label;
    }
}

TEST(ModelFileCheckTest, RefusesIncompleteOrInconsistentFiles)
{
    const struct {
        const char* label;
        std::string bytes;
    } rows[] = {
        { "no tensor at all", header() },
        { "q8_0 data one byte short", header() + tensor(kQ8_0, { 64, 2 }, 4 * 34 - 1) },
        { "q8_0 row not a whole block", header() + tensor(kQ8_0, { 40 }, 34) },
        { "removed type", header() + tensor(kRemovedQ4_2, { 32 }, 20) },
        { "unknown type", header() + tensor(99, { 4 }, 16) },
        { "five dimensions", header() + tensor(kF32, { 1, 1, 1, 1, 1 }, 4) },
        { "zero extent", header() + tensor(kF32, { 0 }, 0) },
        { "negative vocabulary length", header().substr(0, 4 + 44 + 8 + 24) + bytesOf<std::int32_t>(-1) },
        { "magic in the other byte order", "ggml" + header().substr(4) + tensor(kF32, { 1 }, 4) },
        { "extents multiplying past 64 bits", header() + tensor(kF32, { 0x7fffffff, 0x7fffffff, 0x7fffffff }, 0) },
        { "filter bank past 64 bits",
            header().substr(0, 4 + 44) + bytesOf<std::int32_t>(0x7fffffff) + bytesOf<std::int32_t>(0x7fffffff) },
    };
    TempDir dir;
    for (const auto& row : rows) {
        writeFile(dir / "model.bin", row.bytes);
        EXPECT_FALSE(isCompleteModelFile((dir / "model.bin").c_str())) << row.label;
    }
    EXPECT_FALSE(isCompleteModelFile((dir / "missing.bin").c_str()));
    EXPECT_FALSE(isCompleteModelFile(dir.path().c_str())) << "a folder";
}
