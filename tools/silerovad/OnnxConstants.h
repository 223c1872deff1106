#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace talqo::tools {

// A float tensor held by an ONNX Constant node.
struct OnnxTensor {
    std::vector<std::int64_t> dims;
    std::vector<float> values;
};

struct OnnxConstants {
    // By output name, the prefix taken off.
    std::map<std::string, OnnxTensor> tensors;
    // Empty when the file was read; else why it was refused.
    std::string error;
};

// The float Constant nodes, in the graph and every subgraph, whose output
// name begins with prefix; other constants are passed over. A file that is
// not a well-formed ONNX model, or such a float constant that holds no data,
// disagrees with its own shape or appears twice, is refused.
OnnxConstants readOnnxConstants(std::span<const std::uint8_t> model, const std::string& prefix);

} // namespace talqo::tools
