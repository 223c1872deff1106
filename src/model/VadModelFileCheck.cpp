#include "model/VadModelFileCheck.h"

#include "model/FileCursor.h"

#include <ggml.h>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace talqo {
namespace {

constexpr std::uint32_t kMagic = 0x67676d6c;
constexpr std::int32_t kMaxTypeLength = 64;
constexpr std::int32_t kMaxDims = 4;

// The header after the model type and version: window, context, encoder layer
// count, each layer's input and output channels and kernel, LSTM input and
// hidden sizes, final convolution input and output.
constexpr std::array<std::int32_t, 19> kShape
    = { 512, 64, 4, 129, 128, 3, 128, 64, 3, 64, 64, 3, 64, 128, 3, 128, 128, 128, 1 };

struct Weight {
    std::string_view name;
    ggml_type type;
    std::vector<std::int32_t> extents;
};

const std::vector<Weight>& weights()
{
    static const std::vector<Weight> table = {
        { "_model.stft.forward_basis_buffer", GGML_TYPE_F16, { 256, 1, 258 } },
        { "_model.encoder.0.reparam_conv.weight", GGML_TYPE_F16, { 3, 129, 128 } },
        { "_model.encoder.0.reparam_conv.bias", GGML_TYPE_F32, { 128 } },
        { "_model.encoder.1.reparam_conv.weight", GGML_TYPE_F16, { 3, 128, 64 } },
        { "_model.encoder.1.reparam_conv.bias", GGML_TYPE_F32, { 64 } },
        { "_model.encoder.2.reparam_conv.weight", GGML_TYPE_F16, { 3, 64, 64 } },
        { "_model.encoder.2.reparam_conv.bias", GGML_TYPE_F32, { 64 } },
        { "_model.encoder.3.reparam_conv.weight", GGML_TYPE_F16, { 3, 64, 128 } },
        { "_model.encoder.3.reparam_conv.bias", GGML_TYPE_F32, { 128 } },
        { "_model.decoder.rnn.weight_ih", GGML_TYPE_F32, { 128, 512 } },
        { "_model.decoder.rnn.weight_hh", GGML_TYPE_F32, { 128, 512 } },
        { "_model.decoder.rnn.bias_ih", GGML_TYPE_F32, { 512 } },
        { "_model.decoder.rnn.bias_hh", GGML_TYPE_F32, { 512 } },
        { "_model.decoder.decoder.2.weight", GGML_TYPE_F16, { 128 } },
        { "_model.decoder.decoder.2.bias", GGML_TYPE_F32, { 1 } },
    };
    return table;
}

bool readHeader(FileCursor& in)
{
    std::uint32_t magic = 0;
    std::int32_t typeLength = 0;
    if (!in.read(magic) || magic != kMagic || !in.read(typeLength) || typeLength < 0 || typeLength > kMaxTypeLength
        || !in.skip(typeLength))
        return false;
    std::int32_t version[3] = {};
    if (!in.read(version))
        return false;
    std::array<std::int32_t, kShape.size()> shape {};
    return in.read(shape) && shape == kShape;
}

// The extents as the loader compares them: unit ones beyond those written.
std::array<std::int32_t, kMaxDims> padded(const std::vector<std::int32_t>& extents)
{
    std::array<std::int32_t, kMaxDims> out { 1, 1, 1, 1 };
    for (std::size_t i = 0; i < extents.size() && i < out.size(); ++i)
        out[i] = extents[i];
    return out;
}

// Reads one tensor, which must be a weight not seen before, as the table has it.
bool readWeight(FileCursor& in, std::set<std::string_view>& seen)
{
    std::int32_t dims = 0;
    std::int32_t nameLength = 0;
    std::int32_t type = 0;
    if (!in.read(dims) || !in.read(nameLength) || !in.read(type) || dims < 0 || dims > kMaxDims || nameLength < 1
        || nameLength > kMaxTypeLength)
        return false;
    std::vector<std::int32_t> extents(static_cast<std::size_t>(dims));
    for (auto& extent : extents) {
        if (!in.read(extent))
            return false;
    }
    std::string name(static_cast<std::size_t>(nameLength), '\0');
    for (auto& c : name) {
        if (!in.read(c))
            return false;
    }
    for (const auto& weight : weights()) {
        if (weight.name != name)
            continue;
        if (!seen.insert(weight.name).second || type != weight.type || padded(extents) != padded(weight.extents))
            return false;
        std::int64_t elements = 1;
        for (const auto extent : weight.extents)
            elements *= extent;
        return in.skip(elements * static_cast<std::int64_t>(ggml_type_size(weight.type)));
    }
    return false;
}

} // namespace

bool isCompleteVadModelFile(const char* path)
{
    std::optional<FileCursor> opened = FileCursor::open(path);
    if (!opened)
        return false;
    FileCursor& in = *opened;
    if (!readHeader(in))
        return false;
    std::set<std::string_view> seen;
    while (in.remaining() > 0) {
        if (!readWeight(in, seen))
            return false;
    }
    return seen.size() == weights().size();
}

} // namespace talqo
