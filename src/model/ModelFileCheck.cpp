#include "model/ModelFileCheck.h"

#include "model/FileCursor.h"

#include <ggml.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>

namespace talqo {
namespace {

constexpr std::uint32_t kMagic = 0x67676d6c;
constexpr std::int32_t kMaxDims = 4;
// whisper.cpp's fixed shapes: its spectrogram has 201 frequency bins, its
// 30-second window 1500 audio positions, its decoder 448 text positions, and
// token ids up to the English-only vocabulary's 51864 are looked up in every
// recognition.
constexpr std::int32_t kFftBins = 201;
constexpr std::int32_t kMaxAudioCtx = 1500;
constexpr std::int32_t kMaxTextCtx = 448;
constexpr std::int32_t kMinVocab = 51864;
// The file type's thousands carry the quantization version.
constexpr std::int32_t kQuantizationVersionFactor = 1000;

// The header's eleven hyper-parameters, in file order.
struct HyperParameters {
    std::int32_t vocab, audioCtx, audioState, audioHead, audioLayer, textCtx, textState, textHead, textLayer, mels,
        fileType;
};

// The weight type of a file type, as whisper.cpp maps it; none for the file
// types it aborts on (the removed 4, 5, 6, unknown ones, negative ones).
std::optional<ggml_type> weightType(std::int32_t fileType)
{
    if (fileType < 0)
        return std::nullopt;
    switch (static_cast<ggml_ftype>(fileType % kQuantizationVersionFactor)) {
    case GGML_FTYPE_ALL_F32:
        return GGML_TYPE_F32;
    case GGML_FTYPE_MOSTLY_F16:
        return GGML_TYPE_F16;
    case GGML_FTYPE_MOSTLY_BF16:
        return GGML_TYPE_BF16;
    case GGML_FTYPE_MOSTLY_Q4_0:
        return GGML_TYPE_Q4_0;
    case GGML_FTYPE_MOSTLY_Q4_1:
        return GGML_TYPE_Q4_1;
    case GGML_FTYPE_MOSTLY_Q1_0:
        return GGML_TYPE_Q1_0;
    case GGML_FTYPE_MOSTLY_Q5_0:
        return GGML_TYPE_Q5_0;
    case GGML_FTYPE_MOSTLY_Q5_1:
        return GGML_TYPE_Q5_1;
    case GGML_FTYPE_MOSTLY_Q8_0:
        return GGML_TYPE_Q8_0;
    case GGML_FTYPE_MOSTLY_MXFP4:
        return GGML_TYPE_MXFP4;
    case GGML_FTYPE_MOSTLY_NVFP4:
        return GGML_TYPE_NVFP4;
    case GGML_FTYPE_MOSTLY_Q2_K:
        return GGML_TYPE_Q2_K;
    case GGML_FTYPE_MOSTLY_Q3_K:
        return GGML_TYPE_Q3_K;
    case GGML_FTYPE_MOSTLY_Q4_K:
        return GGML_TYPE_Q4_K;
    case GGML_FTYPE_MOSTLY_Q5_K:
        return GGML_TYPE_Q5_K;
    case GGML_FTYPE_MOSTLY_Q6_K:
        return GGML_TYPE_Q6_K;
    case GGML_FTYPE_MOSTLY_IQ2_XXS:
        return GGML_TYPE_IQ2_XXS;
    case GGML_FTYPE_MOSTLY_IQ2_XS:
        return GGML_TYPE_IQ2_XS;
    case GGML_FTYPE_MOSTLY_IQ3_XXS:
        return GGML_TYPE_IQ3_XXS;
    case GGML_FTYPE_MOSTLY_IQ1_S:
        return GGML_TYPE_IQ1_S;
    case GGML_FTYPE_MOSTLY_IQ1_M:
        return GGML_TYPE_IQ1_M;
    case GGML_FTYPE_MOSTLY_IQ4_NL:
        return GGML_TYPE_IQ4_NL;
    case GGML_FTYPE_MOSTLY_IQ4_XS:
        return GGML_TYPE_IQ4_XS;
    case GGML_FTYPE_MOSTLY_IQ3_S:
        return GGML_TYPE_IQ3_S;
    case GGML_FTYPE_MOSTLY_IQ2_S:
        return GGML_TYPE_IQ2_S;
    default:
        return std::nullopt;
    }
}

// a * b, or the largest value when that overflows: a sum of such products
// then exceeds any file.
std::uint64_t times(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<std::uint64_t>::max() : product;
}

std::uint64_t plus(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<std::uint64_t>::max() : sum;
}

// What whisper.cpp allocates for the weights of a model of this shape, before
// it reads a tensor: the count of tensors and their bytes.
struct Weights {
    std::uint64_t tensors = 0;
    std::uint64_t bytes = 0;
};

Weights expectedWeights(const HyperParameters& p, ggml_type weights)
{
    const ggml_type conv = weights == GGML_TYPE_F32 ? GGML_TYPE_F32 : GGML_TYPE_F16;
    const std::uint64_t state = static_cast<std::uint64_t>(p.audioState);
    const std::uint64_t f32 = 4;
    // One state-wide row of a weight matrix.
    const std::uint64_t row = ggml_row_size(weights, p.audioState);

    std::uint64_t bytes = times(f32, times(state, std::uint64_t(p.audioCtx) + std::uint64_t(p.textCtx) + 6));
    bytes = plus(bytes, times(ggml_type_size(conv), times(3 * state, std::uint64_t(p.mels) + state)));
    bytes = plus(bytes, times(row, std::uint64_t(p.vocab)));
    // An encoder layer: four square and two 4x matrices, 12 state-wide vectors;
    // a decoder layer has cross attention besides: four matrices, 5 vectors more.
    const std::uint64_t encoderLayer = plus(times(12, times(row, state)), times(f32, 12 * state));
    const std::uint64_t decoderLayer = plus(times(16, times(row, state)), times(f32, 17 * state));
    bytes = plus(bytes, times(std::uint64_t(p.audioLayer), encoderLayer));
    bytes = plus(bytes, times(std::uint64_t(p.textLayer), decoderLayer));
    return { 11 + 15 * std::uint64_t(p.audioLayer) + 24 * std::uint64_t(p.textLayer), bytes };
}

// Values whisper.cpp divides by, sizes its graphs and caches with, or indexes
// with, without checking them itself.
bool isLoadable(const HyperParameters& p)
{
    const auto weights = weightType(p.fileType);
    if (!weights)
        return false;
    const std::int32_t block = static_cast<std::int32_t>(ggml_blck_size(*weights));
    return p.audioState > 0 && p.textState == p.audioState && p.audioState % block == 0 && p.audioHead > 0
        && p.audioState % p.audioHead == 0 && p.textHead > 0 && p.textState % p.textHead == 0 && p.audioLayer > 0
        && p.textLayer > 0 && p.audioCtx > 0 && p.audioCtx <= kMaxAudioCtx && p.textCtx > 0 && p.textCtx <= kMaxTextCtx
        && p.mels > 0 && p.vocab >= kMinVocab;
}

// The magic, the hyper-parameters, the filter bank and the vocabulary.
std::optional<HyperParameters> readHeader(FileCursor& in)
{
    std::uint32_t magic = 0;
    HyperParameters p {};
    if (!in.read(magic) || magic != kMagic || !in.read(p))
        return std::nullopt;
    std::int32_t mels = 0;
    std::int32_t bins = 0;
    // The bank is read into a buffer of the header's mel count; another shape
    // overruns it or the spectrogram.
    if (!in.read(mels) || !in.read(bins) || mels != p.mels || bins != kFftBins)
        return std::nullopt;
    constexpr auto kFloat = static_cast<std::int64_t>(sizeof(float));
    if (!in.skip(std::int64_t { mels } * bins * kFloat))
        return std::nullopt;
    std::int32_t words = 0;
    if (!in.read(words) || words < 0)
        return std::nullopt;
    for (std::int32_t i = 0; i < words; ++i) {
        std::uint32_t length = 0;
        if (!in.read(length) || !in.skip(length))
            return std::nullopt;
    }
    return p;
}

// Skips one whole tensor; its data bytes, or none when it is cut short or
// malformed.
std::optional<std::int64_t> readTensor(FileCursor& in)
{
    std::int32_t dims = 0;
    std::int32_t nameLength = 0;
    std::int32_t type = 0;
    if (!in.read(dims) || !in.read(nameLength) || !in.read(type))
        return std::nullopt;
    if (dims < 1 || dims > kMaxDims || nameLength < 1 || type < 0 || type >= GGML_TYPE_COUNT)
        return std::nullopt;
    const auto blockSize = ggml_blck_size(static_cast<ggml_type>(type));
    const auto blockBytes = static_cast<std::int64_t>(ggml_type_size(static_cast<ggml_type>(type)));
    if (blockSize <= 0 || blockBytes <= 0)
        return std::nullopt;

    // More elements than the rest of the file could hold: stop before the product overflows.
    const std::int64_t limit = in.remaining() * blockSize;
    std::int64_t elements = 1;
    for (std::int32_t i = 0; i < dims; ++i) {
        std::int32_t extent = 0;
        if (!in.read(extent) || extent < 1 || elements > limit / extent)
            return std::nullopt;
        elements *= extent;
    }
    if (elements % blockSize != 0)
        return std::nullopt;
    const std::int64_t bytes = elements / blockSize * blockBytes;
    if (!in.skip(nameLength) || !in.skip(bytes))
        return std::nullopt;
    return bytes;
}

} // namespace

bool isCompleteModelFile(const char* path)
{
    std::optional<FileCursor> opened = FileCursor::open(path);
    if (!opened)
        return false;
    FileCursor& in = *opened;
    const auto header = readHeader(in);
    if (!header || !isLoadable(*header) || in.remaining() == 0)
        return false;
    Weights stored;
    while (in.remaining() > 0) {
        const auto bytes = readTensor(in);
        if (!bytes)
            return false;
        ++stored.tensors;
        stored.bytes += static_cast<std::uint64_t>(*bytes);
    }
    // whisper.cpp allocates the weights its header asks for before reading any.
    const Weights expected = expectedWeights(*header, *weightType(header->fileType));
    return stored.tensors == expected.tensors && expected.bytes <= stored.bytes;
}

} // namespace talqo
