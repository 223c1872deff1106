#include "SileroConversion.h"

#include "OnnxConstants.h"

#include <ggml.h>

#include <cstring>
#include <string_view>

namespace talqo::tools {
namespace {

constexpr std::string_view kBranchPrefix = "If_0_then_branch__Inline_0__";
constexpr std::string_view kGgmlPrefix = "_model.";
constexpr std::uint32_t kMagic = 0x67676d6c;
constexpr std::string_view kModelType = "silero-16k";
constexpr std::int32_t kVersion[] = { 6, 2, 0 };
constexpr std::int32_t kWindow = 512;
constexpr std::int32_t kContext = 64;
// Each encoder layer: input channels, output channels, kernel size.
constexpr std::int32_t kEncoder[4][3] = { { 129, 128, 3 }, { 128, 64, 3 }, { 64, 64, 3 }, { 64, 128, 3 } };
constexpr std::int32_t kLstmInput = 128;
constexpr std::int32_t kLstmHidden = 128;
constexpr std::int32_t kFinalConvIn = 128;
constexpr std::int32_t kFinalConvOut = 1;

// One weight as the ONNX model holds it and as the loader reads it: ggml
// lists extents innermost first, and drops the unit ones except in the
// short-time Fourier basis.
struct Weight {
    std::string_view name;
    std::vector<std::int64_t> onnxDims;
    std::vector<std::int32_t> ggmlDims;
    bool half;
};

const std::vector<Weight>& weights()
{
    static const std::vector<Weight> table = {
        { "encoder.0.reparam_conv.weight", { 128, 129, 3 }, { 3, 129, 128 }, true },
        { "encoder.0.reparam_conv.bias", { 128 }, { 128 }, false },
        { "encoder.1.reparam_conv.weight", { 64, 128, 3 }, { 3, 128, 64 }, true },
        { "encoder.1.reparam_conv.bias", { 64 }, { 64 }, false },
        { "encoder.2.reparam_conv.weight", { 64, 64, 3 }, { 3, 64, 64 }, true },
        { "encoder.2.reparam_conv.bias", { 64 }, { 64 }, false },
        { "encoder.3.reparam_conv.weight", { 128, 64, 3 }, { 3, 64, 128 }, true },
        { "encoder.3.reparam_conv.bias", { 128 }, { 128 }, false },
        { "decoder.rnn.weight_ih", { 512, 128 }, { 128, 512 }, false },
        { "decoder.rnn.weight_hh", { 512, 128 }, { 128, 512 }, false },
        { "decoder.rnn.bias_ih", { 512 }, { 512 }, false },
        { "decoder.rnn.bias_hh", { 512 }, { 512 }, false },
        { "decoder.decoder.2.weight", { 1, 128, 1 }, { 128 }, true },
        { "decoder.decoder.2.bias", { 1 }, {}, false },
        { "stft.forward_basis_buffer", { 258, 1, 256 }, { 256, 1, 258 }, true },
    };
    return table;
}

class Writer {
public:
    void i32(std::int32_t value) { bytes(&value, sizeof value); }
    void text(std::string_view value) { bytes(value.data(), value.size()); }
    void bytes(const void* data, std::size_t size)
    {
        const auto* first = static_cast<const std::uint8_t*>(data);
        m_out.insert(m_out.end(), first, first + size);
    }
    std::vector<std::uint8_t> take() { return std::move(m_out); }

private:
    std::vector<std::uint8_t> m_out;
};

void writeHeader(Writer& out)
{
    out.i32(static_cast<std::int32_t>(kMagic));
    out.i32(static_cast<std::int32_t>(kModelType.size()));
    out.text(kModelType);
    for (const auto part : kVersion)
        out.i32(part);
    out.i32(kWindow);
    out.i32(kContext);
    out.i32(static_cast<std::int32_t>(std::size(kEncoder)));
    for (const auto& layer : kEncoder) {
        for (const auto value : layer)
            out.i32(value);
    }
    out.i32(kLstmInput);
    out.i32(kLstmHidden);
    out.i32(kFinalConvIn);
    out.i32(kFinalConvOut);
}

void writeWeight(Writer& out, const Weight& weight, const OnnxTensor& tensor)
{
    const std::string name = std::string(kGgmlPrefix) + std::string(weight.name);
    out.i32(static_cast<std::int32_t>(weight.ggmlDims.size()));
    out.i32(static_cast<std::int32_t>(name.size()));
    out.i32(weight.half ? GGML_TYPE_F16 : GGML_TYPE_F32);
    for (const auto extent : weight.ggmlDims)
        out.i32(extent);
    out.text(name);
    if (!weight.half) {
        out.bytes(tensor.values.data(), tensor.values.size() * sizeof(float));
        return;
    }
    for (const float value : tensor.values) {
        const ggml_fp16_t half = ggml_fp32_to_fp16(value);
        out.bytes(&half, sizeof half);
    }
}

std::string dimsText(const std::vector<std::int64_t>& dims)
{
    std::string text = "[";
    for (std::size_t i = 0; i < dims.size(); ++i)
        text += (i ? ", " : "") + std::to_string(dims[i]);
    return text + "]";
}

} // namespace

SileroConversion convertSileroVad(std::span<const std::uint8_t> onnx)
{
    SileroConversion result;
    const OnnxConstants constants = readOnnxConstants(onnx, std::string(kBranchPrefix));
    if (!constants.error.empty()) {
        result.error = constants.error;
        return result;
    }
    for (const auto& weight : weights()) {
        const auto found = constants.tensors.find(std::string(weight.name));
        if (found == constants.tensors.end()) {
            result.error = "no 16 kHz weight " + std::string(weight.name) + ": not the Silero VAD v6 model";
            return result;
        }
        if (found->second.dims != weight.onnxDims) {
            result.error = "weight " + std::string(weight.name) + " has shape " + dimsText(found->second.dims)
                + ", expected " + dimsText(weight.onnxDims) + ": not the Silero VAD v6 model";
            return result;
        }
    }
    Writer out;
    writeHeader(out);
    for (const auto& weight : weights())
        writeWeight(out, weight, constants.tensors.at(std::string(weight.name)));
    result.ggml = out.take();
    return result;
}

} // namespace talqo::tools
