/*
 * Checks which files isCompleteModelFile accepts, by writing model bytes to a temporary file and
 * asking about its path. The helpers start from a small valid model and change one thing: with()
 * overwrites a header field in place, withLastTensor() swaps the final tensor. Each refused row
 * thus differs from an accepted file in little but the fault named by its label, which is printed
 * when the row fails.
 */
#include "model/ModelFileCheck.h"

#include "TempDir.h"
#include "TinyModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using talqo::isCompleteModelFile;
using talqo::test::readFile;
using talqo::test::TempDir;
using talqo::test::writeFile;
using talqo::tools::Matrices;

namespace {

// Gives the value's bytes in the host's own order.
template <class T> std::string bytesOf(T value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// A whole model, 8 wide (32 when quantized), as whisper.cpp loads it.
std::string model(Matrices matrices = Matrices::f16)
{
    // The folder lives as long as this call, so the bytes are read back before it returns.
    TempDir dir;
    const auto shape = matrices == Matrices::f16 ? talqo::tools::smallShape() : talqo::tools::quantizableShape();
    std::string error;
    EXPECT_TRUE(talqo::tools::writeScriptedModel({ shape, { " salom" }, true, matrices }, dir / "model.bin", error))
        << error;
    return readFile(dir / "model.bin");
}

// The header's hyper-parameters in file order, after the magic.
enum Field {
    vocab,
    audioCtx,
    audioState,
    audioHead,
    audioLayer,
    textCtx,
    textState,
    textHead,
    textLayer,
    mels,
    // Number 10, so its four bytes begin at 4 + 4 * 10 = 44 and the header ends at 48, where the
    // filter bank starts.
    fileType
};

// The enumerator is the field's index: audioHead is 3, so it lies at 4 + 4 * 3 = 16. Four bytes
// replace four, so later offsets hold and calls can be nested.
std::string with(std::string bytes, Field field, std::int32_t value)
{
    return bytes.replace(4 + 4 * field, sizeof value, bytesOf(value));
}

// Builds one tensor record: number of dimensions, name length, type, the dimensions, the name, the
// data. dataBytes is not derived from dims, so a row can make the two disagree.
std::string tensor(std::int32_t type, std::vector<std::int32_t> dims, std::size_t dataBytes)
{
    const std::string name = "decoder.ln.bias";
    std::string out = bytesOf<std::int32_t>(static_cast<std::int32_t>(dims.size()))
        + bytesOf<std::int32_t>(static_cast<std::int32_t>(name.size())) + bytesOf<std::int32_t>(type);
    for (std::int32_t d : dims)
        out += bytesOf<std::int32_t>(d);
    return out + name + std::string(dataBytes, '\x11');
}

// The small model with its last tensor (the 8 F32 values of "decoder.ln.bias") replaced.
std::string withLastTensor(const std::string& replacement)
{
    const std::string whole = model();
    // Needed for its length alone: 12 + 4 + 15 + 32 = 63 bytes are cut from the end of the model.
    const std::string last = tensor(0, { 8 }, 32);
    return whole.substr(0, whole.size() - last.size()) + replacement;
}

// ggml type numbers and sizes as whisper.cpp files store them.
constexpr std::int32_t kF32 = 0, kF16 = 1, kQ4_0 = 2, kRemovedQ4_2 = 4, kQ5_0 = 6, kQ8_0 = 8;

struct Row {
    const char* label;
    std::string bytes;
};

} // namespace

TEST(ModelFileCheckTest, AcceptsWholeModelsAndEveryStoredType)
{
    // Real models are often quantized: 32 weights per block of 18, 22 or 34 bytes.
    const Row rows[] = {
        { "f16 matrices", model() },
        { "q8_0 matrices", model(Matrices::q8_0) },
        { "q4_0 matrices", model(Matrices::q4_0) },
        { "q5_0 matrices", model(Matrices::q5_0) },
        { "quantization version in the thousands", with(model(Matrices::q8_0), fileType, 2007) },
        { "heads dividing the width", with(with(model(), audioHead, 2), textHead, 8) },
        { "last tensor f32", withLastTensor(tensor(kF32, { 8 }, 32)) },
        { "last tensor f16 matrix", withLastTensor(tensor(kF16, { 4, 4 }, 32)) },
        { "last tensor q4_0 matrix", withLastTensor(tensor(kQ4_0, { 64, 2 }, 4 * 18)) },
        { "last tensor q5_0 matrix", withLastTensor(tensor(kQ5_0, { 32, 3 }, 3 * 22)) },
        { "last tensor q8_0 matrix", withLastTensor(tensor(kQ8_0, { 64, 2 }, 4 * 34)) },
    };
    TempDir dir;
    // The last-tensor rows hold exactly the bytes their shape needs: 64 x 2 weights are 4 blocks,
    // so 4 * 18 bytes as q4_0, and 4 x 4 f16 values are 32 bytes. The head counts 2 and 8 both
    // divide the width of 8.
    for (const auto& row : rows) {
        writeFile(dir / "model.bin", row.bytes);
        EXPECT_TRUE(isCompleteModelFile((dir / "model.bin").c_str())) << row.label;
    }
}

TEST(ModelFileCheckTest, RefusesIncompleteOrInconsistentTensors)
{
    const std::string whole = model();
    // Magic, hyper-parameters, the 80 x 201 filter bank: where the vocabulary's count is.
    const std::size_t vocabulary = 4 + 44 + 8 + 80 * 201 * 4;
    // The first row is cut right after the vocabulary: its count, a one-byte word and the six-byte
    // " salom". The q8_0 row of 40 weights is refused because 40 is no multiple of 32. Eight f16
    // values do fill 16 bytes, but that is half of what the replaced tensor held, and the file is
    // refused too.
    const Row rows[] = {
        { "no tensor at all", whole.substr(0, vocabulary + 4 + (4 + 1) + (4 + 6)) },
        { "q8_0 data one byte short", withLastTensor(tensor(kQ8_0, { 64, 2 }, 4 * 34 - 1)) },
        { "q8_0 row not a whole block", withLastTensor(tensor(kQ8_0, { 40 }, 34)) },
        { "removed type", withLastTensor(tensor(kRemovedQ4_2, { 32 }, 20)) },
        { "unknown type", withLastTensor(tensor(99, { 8 }, 32)) },
        { "five dimensions", withLastTensor(tensor(kF32, { 8, 1, 1, 1, 1 }, 32)) },
        { "zero extent", withLastTensor(tensor(kF32, { 0 }, 0)) },
        { "extents multiplying past 64 bits", withLastTensor(tensor(kF32, { 0x7fffffff, 0x7fffffff, 0x7fffffff }, 0)) },
        { "fewer bytes than the shape needs", withLastTensor(tensor(kF16, { 8 }, 16)) },
        { "one tensor more", whole + tensor(kF32, { 8 }, 32) },
        { "one tensor fewer", withLastTensor("") },
        { "negative vocabulary length", whole.substr(0, vocabulary) + bytesOf<std::int32_t>(-1) },
        { "magic in the other byte order", "ggml" + whole.substr(4) },
    };
    TempDir dir;
    for (const auto& row : rows) {
        writeFile(dir / "model.bin", row.bytes);
        EXPECT_FALSE(isCompleteModelFile((dir / "model.bin").c_str())) << row.label;
    }
    // A path that cannot be read as a file gives false as well, with no error to handle.
    EXPECT_FALSE(isCompleteModelFile((dir / "missing.bin").c_str()));
    EXPECT_FALSE(isCompleteModelFile(dir.path().c_str())) << "a folder";
}

TEST(ModelFileCheckTest, RefusesHeadersWhisperCannotLoad)
{
    // Each of these makes whisper.cpp 1.9.1 abort, divide by zero or overrun
    // a buffer, at load or at the first recognition.
    const std::string whole = model();
    // Start of the filter bank, which repeats the mel count at 48 and has its width at 52.
    const std::size_t bank = 4 + 44;
    // Some rows change two fields so that a simpler check does not catch them first: both widths
    // become 0 or huge together, and the huge mel count is also written into the bank. Heads of -8
    // divide the width of 8, so the sign itself must be checked. Contexts of 1500 and 448 are
    // within the limits that 1501 and 449 break, yet this model's embeddings are too small for
    // them. The last bank row needs 0x7fffffff squared times 4 bytes, beyond a signed 64-bit
    // count.
    const Row rows[] = {
        { "removed weight type 4", with(whole, fileType, 4) },
        { "removed weight type 5", with(whole, fileType, 5) },
        { "removed weight type 6", with(whole, fileType, 6) },
        { "unknown weight type 99", with(whole, fileType, 99) },
        { "negative weight type", with(whole, fileType, -1) },
        { "q8_0 blocks wider than the state", with(whole, fileType, 7) },
        { "no audio heads", with(whole, audioHead, 0) },
        { "no text heads", with(whole, textHead, 0) },
        { "negative heads", with(whole, audioHead, -8) },
        { "audio heads not dividing the width", with(whole, audioHead, 3) },
        { "text heads not dividing the width", with(whole, textHead, 5) },
        { "zero state width", with(with(whole, audioState, 0), textState, 0) },
        { "huge state width", with(with(whole, audioState, 0x40000000), textState, 0x40000000) },
        { "audio and text widths differ", with(whole, audioState, 16) },
        { "no audio layer", with(whole, audioLayer, 0) },
        { "no text layer", with(whole, textLayer, 0) },
        { "huge layer count", with(whole, audioLayer, 0x7fffffff) },
        { "no audio context", with(whole, audioCtx, 0) },
        { "no text context", with(whole, textCtx, 0) },
        { "audio context past the 30-second window", with(whole, audioCtx, 1501) },
        { "text context past 448 tokens", with(whole, textCtx, 449) },
        { "huge audio context", with(whole, audioCtx, 0x7fffffff) },
        { "no mels", with(whole, mels, 0) },
        { "huge mel count",
            with(whole, mels, 0x7fffffff).substr(0, bank) + bytesOf<std::int32_t>(0x7fffffff)
                + whole.substr(bank + 4) },
        { "mel count other than the filter bank's", with(whole, mels, 128) },
        { "filter bank of another width",
            whole.substr(0, bank + 4) + bytesOf<std::int32_t>(200) + whole.substr(bank + 8) },
        { "filter bank past 64 bits",
            with(whole, mels, 0x7fffffff).substr(0, bank) + bytesOf<std::int32_t>(0x7fffffff)
                + bytesOf<std::int32_t>(0x7fffffff) },
        { "vocabulary too small for the special tokens", with(whole, vocab, 100) },
        { "more tensors than the file holds", with(whole, textLayer, 2) },
        { "larger contexts than the embeddings hold", with(with(whole, audioCtx, 1500), textCtx, 448) },
    };
    TempDir dir;
    // Each row overwrites the same file, so no row depends on the one before.
    for (const auto& row : rows) {
        writeFile(dir / "model.bin", row.bytes);
        EXPECT_FALSE(isCompleteModelFile((dir / "model.bin").c_str())) << row.label;
    }
}
