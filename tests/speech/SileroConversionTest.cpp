/*
 * Checks the conversion of the Silero speech detection model from ONNX to the ggml format, in
 * process and through the command line tool. The right model must give exactly the known bytes,
 * compared by size and SHA-256. Damaged files and other exports must give no output and a reason,
 * and the tool must fail without leaving a partial file. The conversion reports through its
 * result, in which an empty error means success.
 */
#include "SileroConversion.h"

#include "TempDir.h"
#include "model/Sha256.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <span>

namespace talqo {
namespace {

// Any change to the converter's output, even of one byte, changes this digest, so it has to be
// renewed together with an intended change of format.
constexpr const char* kConvertedSha256 = "2aa269b785eeb53a82983a20501ddf7c1d9c48e33ab63a41391ac6c9f7fb6987";

// Only a view: the text must outlive its use. A temporary passed within the call to the converter
// lives until that whole expression ends, which is long enough.
std::span<const std::uint8_t> bytesOf(const std::string& text)
{
    return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
}

std::string sha256(const std::vector<std::uint8_t>& bytes)
{
    Sha256 digest;
    digest.add({ reinterpret_cast<const char*>(bytes.data()), bytes.size() });
    // The fallback text can never equal a hexadecimal digest, so a failed hash fails the
    // comparison.
    return digest.hex().value_or("no digest");
}

TEST(SileroConversionTest, ThePinnedModelConvertsToTheKnownBytes)
{
    const auto converted = tools::convertSileroVad(bytesOf(test::readFile(TALQO_SILERO_DIR "/silero_vad.onnx")));
    ASSERT_EQ(converted.error, "");
    EXPECT_EQ(converted.ggml.size(), 885098u);
    EXPECT_EQ(sha256(converted.ggml), kConvertedSha256);
}

// One refused input. The function gets the bytes of the good model and may cut them or ignore
// them; the reason is a part of the expected error, and an empty one accepts any wording.
struct Case {
    const char* label;
    std::function<std::string(const std::string&)> input;
    const char* reason;
};

TEST(SileroConversionTest, DamagedOrOtherModelsAreRefusedWithAReason)
{
    const std::string model = test::readFile(TALQO_SILERO_DIR "/silero_vad.onnx");
    // Checked first because the cuts below are computed from the size; with an empty model, size
    // minus 1 would wrap around.
    ASSERT_FALSE(model.empty());
    const std::vector<Case> cases = {
        { "empty file", [](const std::string&) { return std::string(); }, "no graph" },
        { "text file", [](const std::string&) { return std::string("not a model\n"); }, "ONNX" },
        { "cut at a tenth", [](const std::string& m) { return m.substr(0, m.size() / 10); }, "" },
        { "cut in the middle", [](const std::string& m) { return m.substr(0, m.size() / 2); }, "" },
        { "last byte missing", [](const std::string& m) { return m.substr(0, m.size() - 1); }, "" },
        { "the 16 kHz-only export (opset 15)",
            [](const std::string&) { return test::readFile(TALQO_SILERO_DIR "/silero_vad_16k_op15.onnx"); },
            "not the Silero VAD v6 model" },
        { "the half-float export",
            [](const std::string&) { return test::readFile(TALQO_SILERO_DIR "/silero_vad_half.onnx"); },
            "not the Silero VAD v6 model" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto converted = tools::convertSileroVad(bytesOf(c.input(model)));
        EXPECT_TRUE(converted.ggml.empty());
        // Needed beside the search below: find with an empty reason succeeds at position 0 even in
        // an empty error.
        EXPECT_NE(converted.error, "");
        EXPECT_NE(converted.error.find(c.reason), std::string::npos) << converted.error;
    }
}

TEST(SileroConversionTest, TheToolLeavesNothingBehindWhenItRefuses)
{
    test::TempDir dir;
    // The first 5000 bytes of the real model: it starts like a good one, and the tool has to
    // notice the damage further on.
    test::writeFile(dir / "broken.onnx", test::readFile(TALQO_SILERO_DIR "/silero_vad.onnx").substr(0, 5000));
    const auto output = dir / "out.bin";
    // The shell sends the tool's error output to a file in the same folder, where the test can
    // read the refusal.
    const std::string command = std::string(TALQO_CONVERTER) + " '" + (dir / "broken.onnx").string() + "' '"
        + output.string() + "' 2>'" + (dir / "stderr").string() + "'";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_NE(test::readFile(dir / "stderr").find("refusing"), std::string::npos) << test::readFile(dir / "stderr");
    // The two entries are the broken input and the captured error output, so a temporary file
    // under another name would be noticed as well.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
    EXPECT_FALSE(std::filesystem::exists(output));
}

} // namespace
} // namespace talqo
