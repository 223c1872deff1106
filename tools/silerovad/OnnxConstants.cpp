#include "OnnxConstants.h"

#include "ProtoReader.h"

#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace talqo::tools {
namespace {

// Field numbers of onnx.proto.
constexpr std::uint32_t kModelGraph = 7;
constexpr std::uint32_t kGraphNode = 1;
constexpr std::uint32_t kNodeOutput = 2;
constexpr std::uint32_t kNodeOpType = 4;
constexpr std::uint32_t kNodeAttribute = 5;
constexpr std::uint32_t kAttributeTensor = 5;
constexpr std::uint32_t kAttributeGraph = 6;
constexpr std::uint32_t kAttributeGraphs = 11;
constexpr std::uint32_t kTensorDims = 1;
constexpr std::uint32_t kTensorDataType = 2;
constexpr std::uint32_t kTensorFloatData = 4;
constexpr std::uint32_t kTensorRawData = 9;
constexpr std::uint64_t kFloat = 1;

// Subgraphs nest a few levels in real models; a deeper file is hostile.
constexpr int kMaxDepth = 16;

std::string_view text(std::span<const std::uint8_t> bytes)
{
    return { reinterpret_cast<const char*>(bytes.data()), bytes.size() };
}

class Collector {
public:
    Collector(const std::string& prefix, OnnxConstants& out)
        : m_prefix(prefix)
        , m_out(out)
    {
    }

    bool graph(std::span<const std::uint8_t> bytes, int depth)
    {
        if (depth > kMaxDepth)
            return refuse("subgraphs nest too deeply");
        ProtoReader reader(bytes);
        while (const auto field = reader.next()) {
            if (field->number == kGraphNode && field->wireType == ProtoReader::kBytes && !node(field->bytes, depth))
                return false;
        }
        return !reader.malformed() || refuse("a graph is malformed");
    }

private:
    bool node(std::span<const std::uint8_t> bytes, int depth)
    {
        std::vector<std::string_view> outputs;
        std::string_view opType;
        std::vector<std::span<const std::uint8_t>> attributes;
        ProtoReader reader(bytes);
        while (const auto field = reader.next()) {
            if (field->wireType != ProtoReader::kBytes)
                continue;
            if (field->number == kNodeOutput)
                outputs.push_back(text(field->bytes));
            else if (field->number == kNodeOpType)
                opType = text(field->bytes);
            else if (field->number == kNodeAttribute)
                attributes.push_back(field->bytes);
        }
        if (reader.malformed())
            return refuse("a node is malformed");
        const bool wanted = opType == "Constant" && outputs.size() == 1 && outputs[0].starts_with(m_prefix);
        for (const auto attribute : attributes) {
            if (!this->attribute(attribute, depth, wanted ? std::string(outputs[0].substr(m_prefix.size())) : ""))
                return false;
        }
        return true;
    }

    // name is the constant's name when the node is a wanted constant.
    bool attribute(std::span<const std::uint8_t> bytes, int depth, const std::string& name)
    {
        ProtoReader reader(bytes);
        while (const auto field = reader.next()) {
            if (field->wireType != ProtoReader::kBytes)
                continue;
            if (field->number == kAttributeGraph || field->number == kAttributeGraphs) {
                if (!graph(field->bytes, depth + 1))
                    return false;
            } else if (field->number == kAttributeTensor && !name.empty()) {
                if (!tensor(field->bytes, name))
                    return false;
            }
        }
        return !reader.malformed() || refuse("an attribute is malformed");
    }

    bool tensor(std::span<const std::uint8_t> bytes, const std::string& name)
    {
        OnnxTensor tensor;
        std::optional<std::uint64_t> dataType;
        std::span<const std::uint8_t> raw;
        bool hasRaw = false;
        std::vector<float> floats;
        ProtoReader reader(bytes);
        while (const auto field = reader.next()) {
            if (field->number == kTensorDims && !dims(*field, tensor.dims))
                return refuse("constant " + name + " has malformed dimensions");
            if (field->number == kTensorDataType && field->wireType == ProtoReader::kVarint)
                dataType = field->integer;
            if (field->number == kTensorRawData && field->wireType == ProtoReader::kBytes) {
                raw = field->bytes;
                hasRaw = true;
            }
            if (field->number == kTensorFloatData && !floatData(*field, floats))
                return refuse("constant " + name + " has malformed values");
        }
        if (reader.malformed())
            return refuse("constant " + name + " is malformed");
        // Shapes and indices of the graph's arithmetic; no weight.
        if (dataType != kFloat)
            return true;

        std::uint64_t count = 1;
        for (const auto extent : tensor.dims) {
            if (extent < 0 || (extent > 0 && count > std::numeric_limits<std::uint32_t>::max() / std::uint64_t(extent)))
                return refuse("constant " + name + " has an impossible shape");
            count *= static_cast<std::uint64_t>(extent);
        }
        if (hasRaw) {
            if (raw.size() != count * sizeof(float))
                return refuse("constant " + name + " holds " + std::to_string(raw.size()) + " bytes, its shape "
                    + std::to_string(count * sizeof(float)));
            tensor.values.resize(count);
            std::memcpy(tensor.values.data(), raw.data(), raw.size());
        } else if (floats.size() == count) {
            tensor.values = std::move(floats);
        } else {
            return refuse("constant " + name + " holds no data of its shape");
        }
        if (!m_out.tensors.emplace(name, std::move(tensor)).second)
            return refuse("constant " + name + " appears twice");
        return true;
    }

    static bool dims(const ProtoField& field, std::vector<std::int64_t>& out)
    {
        if (field.wireType == ProtoReader::kVarint) {
            out.push_back(static_cast<std::int64_t>(field.integer));
            return true;
        }
        if (field.wireType != ProtoReader::kBytes)
            return false;
        std::size_t offset = 0;
        while (offset < field.bytes.size()) {
            const auto value = ProtoReader::varintAt(field.bytes, offset);
            if (!value)
                return false;
            out.push_back(static_cast<std::int64_t>(*value));
        }
        return true;
    }

    static bool floatData(const ProtoField& field, std::vector<float>& out)
    {
        const auto append = [&out](const void* bits) {
            float value = 0;
            std::memcpy(&value, bits, sizeof value);
            out.push_back(value);
        };
        if (field.wireType == ProtoReader::kFixed32) {
            const auto bits = static_cast<std::uint32_t>(field.integer);
            append(&bits);
            return true;
        }
        if (field.wireType != ProtoReader::kBytes || field.bytes.size() % sizeof(float) != 0)
            return false;
        for (std::size_t i = 0; i < field.bytes.size(); i += sizeof(float))
            append(field.bytes.data() + i);
        return true;
    }

    bool refuse(std::string why)
    {
        if (m_out.error.empty())
            m_out.error = std::move(why);
        return false;
    }

    const std::string& m_prefix;
    OnnxConstants& m_out;
};

} // namespace

OnnxConstants readOnnxConstants(std::span<const std::uint8_t> model, const std::string& prefix)
{
    OnnxConstants out;
    Collector collector(prefix, out);
    ProtoReader reader(model);
    bool sawGraph = false;
    while (const auto field = reader.next()) {
        if (field->number != kModelGraph || field->wireType != ProtoReader::kBytes)
            continue;
        sawGraph = true;
        if (!collector.graph(field->bytes, 0))
            return out;
    }
    if (reader.malformed())
        out.error = "not a well-formed ONNX model";
    else if (!sawGraph)
        out.error = "not an ONNX model: it has no graph";
    return out;
}

} // namespace talqo::tools
