#include "recognition/TovraBridge.h"

#include "ModelFiles.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern "C" int bridgeRefusesNullPathFromC(void);

using talqo::test::generatedModel;
using talqo::test::readFile;
using talqo::test::TempDir;
using talqo::test::writeFile;

namespace {

struct TextFree {
    void operator()(char* text) const { tovra_free_str(text); }
};
using Text = std::unique_ptr<char, TextFree>;

// Two seconds of a low constant signal: the scripted models ignore the audio.
const std::vector<float> kSamples(32000, 0.01f);

Text transcribe(std::int32_t threads = 2)
{
    return Text(tovra_transcribe(kSamples.data(), static_cast<std::int32_t>(kSamples.size()), threads));
}

class TovraBridgeTest : public ::testing::Test {
protected:
    void TearDown() override { tovra_unload(); }
    std::string scripted() const { return generatedModel("scripted").string(); }
};

} // namespace

TEST_F(TovraBridgeTest, HeaderIsPlainC)
{
    EXPECT_TRUE(bridgeRefusesNullPathFromC());
}

TEST_F(TovraBridgeTest, NothingLoadedMeansNoText)
{
    EXPECT_EQ(tovra_load(nullptr), 1);
    EXPECT_EQ(tovra_load(""), 1);
    EXPECT_EQ(tovra_load("/nonexistent/ggml-tovrastt.bin"), 1);
    EXPECT_EQ(transcribe(), nullptr);
    tovra_unload();
    tovra_unload();
    tovra_free_str(nullptr);
}

TEST_F(TovraBridgeTest, ScriptedModelTextComesBackUntrimmed)
{
    ASSERT_EQ(tovra_load(scripted().c_str()), 0);
    const Text text = transcribe();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), " salom dunyo");
}

TEST_F(TovraBridgeTest, SegmentsAreJoinedWithNothingBetween)
{
    ASSERT_EQ(tovra_load(scripted().c_str()), 0);
    // Each 30-second window is one segment.
    const std::vector<float> samples(16000 * 65, 0.01f);
    const Text text(tovra_transcribe(samples.data(), static_cast<std::int32_t>(samples.size()), 2));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), " salom dunyo salom dunyo salom dunyo");
}

TEST_F(TovraBridgeTest, QuantizedModelLoads)
{
    // Released models are mostly quantized; the file check must take their block sizes.
    ASSERT_EQ(tovra_load(generatedModel("quantized").c_str()), 0);
    const Text text = transcribe();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), " salom dunyo");
}

TEST_F(TovraBridgeTest, LoadWhileLoadedKeepsTheModelAndIgnoresThePath)
{
    ASSERT_EQ(tovra_load(scripted().c_str()), 0);
    EXPECT_EQ(tovra_load(generatedModel("empty").c_str()), 0);
    EXPECT_EQ(tovra_load("/nonexistent/ggml-tovrastt.bin"), 0);
    EXPECT_EQ(tovra_load(""), 0);
    const Text text = transcribe();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), " salom dunyo");
}

TEST_F(TovraBridgeTest, NoSamplesGiveNull)
{
    ASSERT_EQ(tovra_load(scripted().c_str()), 0);
    EXPECT_EQ(tovra_transcribe(kSamples.data(), 0, 2), nullptr);
    EXPECT_EQ(tovra_transcribe(kSamples.data(), -1, 2), nullptr);
}

TEST_F(TovraBridgeTest, ThreadCountBelowOneRunsWithFour)
{
    // whisper.cpp itself aborts when asked for zero threads.
    ASSERT_EQ(tovra_load(scripted().c_str()), 0);
    for (std::int32_t threads : { 0, -3 }) {
        const Text text = transcribe(threads);
        ASSERT_NE(text, nullptr) << threads;
        EXPECT_STREQ(text.get(), " salom dunyo") << threads;
    }
}

TEST_F(TovraBridgeTest, NoSegmentGivesAnEmptyString)
{
    ASSERT_EQ(tovra_load(generatedModel("empty").c_str()), 0);
    const Text text = transcribe();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), "");
}

TEST_F(TovraBridgeTest, UnloadThenLoadAnotherModel)
{
    ASSERT_EQ(tovra_load(scripted().c_str()), 0);
    tovra_unload();
    tovra_unload();
    EXPECT_EQ(transcribe(), nullptr);
    ASSERT_EQ(tovra_load(generatedModel("empty").c_str()), 0);
    const Text text = transcribe();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), "");
}

TEST_F(TovraBridgeTest, DefaultParamsAreFourThreadsAndNoCallbacks)
{
    const tovra_transcribe_params params = tovra_transcribe_default_params();
    EXPECT_EQ(params.threads, 4);
    EXPECT_EQ(params.progress, nullptr);
    EXPECT_EQ(params.abort, nullptr);
    EXPECT_EQ(params.audio_ctx, 0);
    EXPECT_EQ(params.prompt, nullptr);
    EXPECT_EQ(params.tokens, nullptr);
}

TEST_F(TovraBridgeTest, PromptTokensAreCountedInTheLoadedModelsVocabulary)
{
    EXPECT_EQ(tovra_count_tokens(" salom"), -1);
    EXPECT_EQ(tovra_prompt_token_limit(), -1);
    ASSERT_EQ(tovra_load(scripted().c_str()), 0);
    EXPECT_EQ(tovra_prompt_token_limit(), 15) << "the tiny model's text context is 32";
    EXPECT_EQ(tovra_count_tokens(" salom dunyo salom"), 3);
    EXPECT_EQ(tovra_count_tokens(""), 0);
    EXPECT_EQ(tovra_count_tokens(nullptr), -1);
    tovra_unload();
    EXPECT_EQ(tovra_prompt_token_limit(), -1);
}

TEST_F(TovraBridgeTest, APromptOfAnyLengthLeavesTheRecognitionWorking)
{
    ASSERT_EQ(tovra_load(scripted().c_str()), 0);
    std::string tooLong;
    for (int i = 0; i < 100; ++i)
        tooLong += " dunyo";
    for (const char* prompt : { "", " dunyo", "Toshkent, TATU", tooLong.c_str() }) {
        tovra_transcribe_params params = tovra_transcribe_default_params();
        params.threads = 2;
        params.prompt = prompt;
        const Text text(tovra_transcribe_with(kSamples.data(), static_cast<std::int32_t>(kSamples.size()), params));
        ASSERT_NE(text, nullptr) << prompt;
        EXPECT_STREQ(text.get(), " salom dunyo") << prompt;
    }
}

TEST_F(TovraBridgeTest, ASizedWindowAndAPromptKeepTheTextAndTheTokensAreCounted)
{
    const struct {
        const char* model;
        std::int32_t audioCtx;
        const char* prompt;
    } rows[] = {
        { "scripted-full-window", 0, nullptr },
        { "scripted-full-window", 500, nullptr },
        { "scripted-full-window", 500, "salom dunyo, bugun" },
        { "scripted-full-window", 1500, "" },
        // Larger than this model's 32 positions: its whole window.
        { "scripted", 500, "salom" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.model) + " " + std::to_string(row.audioCtx));
        ASSERT_EQ(tovra_load(generatedModel(row.model).c_str()), 0);
        std::int32_t tokens = -1;
        tovra_transcribe_params params = tovra_transcribe_default_params();
        params.threads = 2;
        params.audio_ctx = row.audioCtx;
        params.prompt = row.prompt;
        params.tokens = &tokens;
        const Text text(tovra_transcribe_with(kSamples.data(), static_cast<std::int32_t>(kSamples.size()), params));
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text.get(), " salom dunyo");
        EXPECT_EQ(tokens, 2);
        tovra_unload();
    }
}

TEST_F(TovraBridgeTest, ProgressRisesToTheEndOfTheSamples)
{
    ASSERT_EQ(tovra_load(scripted().c_str()), 0);
    const std::vector<float> samples(16000 * 65, 0.01f);
    std::vector<std::int32_t> percents;
    tovra_transcribe_params params = tovra_transcribe_default_params();
    params.threads = 2;
    params.progress
        = [](std::int32_t percent, void* data) { static_cast<std::vector<std::int32_t>*>(data)->push_back(percent); };
    params.progress_user_data = &percents;
    const Text text(tovra_transcribe_with(samples.data(), static_cast<std::int32_t>(samples.size()), params));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), " salom dunyo salom dunyo salom dunyo");
    ASSERT_GE(percents.size(), 3u) << "one report per 30-second window at least";
    EXPECT_EQ(percents.front(), 0);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 100) << "whisper.cpp's own count passes 100 on a short last window";
}

TEST_F(TovraBridgeTest, AbortGivesNullAndTheModelStaysUsable)
{
    ASSERT_EQ(tovra_load(scripted().c_str()), 0);
    struct Polls {
        int count = 0;
        int abortAt = 0;
    } polls;
    tovra_transcribe_params params = tovra_transcribe_default_params();
    params.threads = 2;
    params.abort = [](void* data) {
        auto* p = static_cast<Polls*>(data);
        return ++p->count > p->abortAt;
    };
    params.abort_user_data = &polls;
    for (int abortAt : { 0, 3 }) {
        polls = { 0, abortAt };
        EXPECT_EQ(tovra_transcribe_with(kSamples.data(), static_cast<std::int32_t>(kSamples.size()), params), nullptr)
            << "abort at poll " << abortAt;
        EXPECT_GT(polls.count, abortAt);
    }
    const Text text = transcribe();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), " salom dunyo");
}

TEST_F(TovraBridgeTest, LibraryExceptionBecomesNull)
{
    // whisper.cpp throws from the decoder when the vocabulary has no blank.
    ASSERT_EQ(tovra_load(generatedModel("no-blank").c_str()), 0);
    EXPECT_EQ(transcribe(), nullptr);
}

TEST_F(TovraBridgeTest, DamagedModelFilesDoNotLoad)
{
    const std::string whole = readFile(scripted());
    ASSERT_GT(whole.size(), 100000u);
    // Magic, 11 hyper-parameters, the mel filters (80 x 201), then the
    // vocabulary " ", " salom", " dunyo": where the first tensor starts.
    const std::size_t tensors = 4 + 11 * 4 + 8 + 80 * 201 * 4 + 4 + (4 + 1) + (4 + 6) + (4 + 6);
    struct Case {
        const char* label;
        std::string bytes;
    };
    const Case cases[] = {
        { "empty file", "" },
        { "text instead of a model", std::string(5000, 'x') },
        { "cut inside the magic", whole.substr(0, 2) },
        { "cut inside the hyper-parameters", whole.substr(0, 30) },
        { "cut inside the mel filters", whole.substr(0, 1000) },
        { "cut inside the vocabulary", whole.substr(0, tensors - 3) },
        { "cut right after the vocabulary", whole.substr(0, tensors) },
        { "cut inside a tensor header", whole.substr(0, tensors + 6) },
        { "cut in the middle", whole.substr(0, whole.size() / 2) },
        { "cut inside the last tensor", whole.substr(0, whole.size() - 4) },
        { "bytes after the last tensor", whole + std::string(7, '\0') },
        { "tensor claiming more data than the file",
            whole.substr(0, tensors) + std::string("\x01\0\0\0\x05\0\0\0\0\0\0\0\xff\xff\xff\x7f", 16) + "ln.wb" },
    };
    TempDir dir;
    for (const Case& c : cases) {
        const auto path = dir / "model.bin";
        writeFile(path, c.bytes);
        EXPECT_EQ(tovra_load(path.c_str()), 1) << c.label;
        EXPECT_EQ(transcribe(), nullptr) << c.label;
    }
    ASSERT_EQ(tovra_load(scripted().c_str()), 0) << "the whole file still loads";
}

TEST_F(TovraBridgeTest, ImpossibleHeadersDoNotLoadAndDoNotCrash)
{
    // Without the file check whisper.cpp aborts or divides by zero on each of these.
    const std::string whole = readFile(scripted());
    auto with = [&](int field, std::int32_t value) {
        std::string bytes = whole;
        std::memcpy(bytes.data() + 4 + 4 * field, &value, sizeof value);
        return bytes;
    };
    enum { audioState = 2, audioHead = 3, audioLayer = 4, textCtx = 5, textHead = 7, mels = 9, fileType = 10 };
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {
        { "weight type 4", with(fileType, 4) },
        { "weight type 5", with(fileType, 5) },
        { "weight type 6", with(fileType, 6) },
        { "weight type 99", with(fileType, 99) },
        { "no audio heads", with(audioHead, 0) },
        { "no text heads", with(textHead, 0) },
        { "three heads on an 8-wide state", with(audioHead, 3) },
        { "zero state width", with(audioState, 0) },
        { "huge layer count", with(audioLayer, 0x7fffffff) },
        { "no text context", with(textCtx, 0) },
        { "huge text context", with(textCtx, 0x7fffffff) },
        { "no mels", with(mels, 0) },
    };
    TempDir dir;
    for (const auto& c : cases) {
        const auto path = dir / "model.bin";
        writeFile(path, c.bytes);
        EXPECT_EQ(tovra_load(path.c_str()), 1) << c.label;
        EXPECT_EQ(transcribe(), nullptr) << c.label;
    }
    ASSERT_EQ(tovra_load(scripted().c_str()), 0) << "the unchanged file still loads";
}
