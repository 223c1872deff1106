/*
 * Damages a complete model file in one way at a time and checks that isCompleteVadModelFile
 * refuses each result. The offsets say where a header or tensor field lies, and the cases use them
 * to cut the file short or overwrite a value; others lengthen it. Each damaged copy is written to
 * disk first, since the check takes a path.
 */
#include "model/VadModelFileCheck.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>

namespace talqo {
namespace {

// Offsets in the converted model: after the magic and the ten-letter type, the
// version, then the shape the network is built for, then the first tensor.
constexpr std::size_t kTypeLength = 4;
constexpr std::size_t kWindow = 30;
constexpr std::size_t kEncoderLayers = 38;
constexpr std::size_t kFirstInChannels = 42;
constexpr std::size_t kLstmHidden = 98;
constexpr std::size_t kFirstTensor = 106;
// A tensor starts with three 4-byte fields, the type being the third, followed by three dimension
// sizes and then the name. That puts the type at byte 114 and the name at byte 130.
constexpr std::size_t kFirstTensorType = kFirstTensor + 8;
constexpr std::size_t kFirstTensorName = kFirstTensor + 12 + 3 * 4;
// The last tensor, the Fourier basis: its header, 32-letter name, 256 x 258 halves.
constexpr std::size_t kLastTensor = 12 + 3 * 4 + 32 + 256 * 258 * 2;

// Works on its own copy, so the caller's bytes stay whole. memcpy is used because the offsets need
// not be multiples of four (30 and 38 are not); offset + 4 must lie within bytes.
std::string withInt(std::string bytes, std::size_t offset, std::int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    return bytes;
}

struct Case {
    const char* label;
    std::function<std::string(const std::string&)> damage;
};

TEST(VadModelFileCheckTest, TheConvertedModelPasses)
{
    EXPECT_TRUE(isCompleteVadModelFile(TALQO_VAD_MODEL));
}

TEST(VadModelFileCheckTest, DamagedOrForeignFilesAreRefused)
{
    const std::string whole = test::readFile(TALQO_VAD_MODEL);
    // The offsets fit a model of exactly this size, and readFile gives an empty string on failure,
    // on which some cuts and overwrites would go out of range. A different model needs its offsets
    // checked along with this number.
    ASSERT_EQ(whole.size(), 885098u);
    // Dropping or repeating the last tensor (132152 bytes) leaves a file that still ends on a
    // tensor boundary, so a check that merely reads until the data runs out would accept it. The
    // overwrites keep the size at 885098, so the length alone does not give them away.
    const std::vector<Case> cases = {
        { "empty", [](const std::string&) { return std::string(); } },
        { "cut inside the magic", [](const std::string& b) { return b.substr(0, 3); } },
        { "cut inside the header", [](const std::string& b) { return b.substr(0, kWindow + 2); } },
        { "header only", [](const std::string& b) { return b.substr(0, kFirstTensor); } },
        { "cut inside a tensor header", [](const std::string& b) { return b.substr(0, kFirstTensor + 10); } },
        { "last tensor cut short", [](const std::string& b) { return b.substr(0, b.size() - 1); } },
        { "last tensor missing", [](const std::string& b) { return b.substr(0, b.size() - kLastTensor); } },
        { "last tensor twice", [](const std::string& b) { return b + b.substr(b.size() - kLastTensor); } },
        { "bytes after the last tensor", [](const std::string& b) { return b + std::string(8, '\0'); } },
        { "wrong magic", [](const std::string& b) { return withInt(b, 0, 0x67676a74); } },
        { "negative type length", [](const std::string& b) { return withInt(b, kTypeLength, -1); } },
        { "huge type length", [](const std::string& b) { return withInt(b, kTypeLength, 1 << 30); } },
        { "other window", [](const std::string& b) { return withInt(b, kWindow, 256); } },
        { "three encoder layers", [](const std::string& b) { return withInt(b, kEncoderLayers, 3); } },
        { "no encoder layers", [](const std::string& b) { return withInt(b, kEncoderLayers, 0); } },
        { "other input channels", [](const std::string& b) { return withInt(b, kFirstInChannels, 65); } },
        { "other LSTM width", [](const std::string& b) { return withInt(b, kLstmHidden, 64); } },
        { "tensor of another type", [](const std::string& b) { return withInt(b, kFirstTensorType, 0); } },
        { "unknown tensor name",
            [](const std::string& b) {
                std::string damaged = b;
                damaged[kFirstTensorName] = 'X';
                return damaged;
            } },
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto path = dir / "model.bin";
        test::writeFile(path, c.damage(whole));
        EXPECT_FALSE(isCompleteVadModelFile(path.c_str()));
    }
    EXPECT_FALSE(isCompleteVadModelFile((dir / "absent.bin").c_str()));
    EXPECT_FALSE(isCompleteVadModelFile(dir.path().c_str()));
}

} // namespace
} // namespace talqo
