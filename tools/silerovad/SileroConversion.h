#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace talqo::tools {

struct SileroConversion {
    // The model in whisper.cpp's ggml format for voice-activity detection.
    std::vector<std::uint8_t> ggml;
    // Empty on success; else why the file was refused.
    std::string error;
};

// Converts the 16 kHz half of the Silero VAD v6.2 ONNX model: its weights,
// kept as Constant nodes of the sample-rate branch, go out in the loader's
// order, convolution weights as half floats. Any other file is refused: one
// lacking a weight or holding one of another shape.
SileroConversion convertSileroVad(std::span<const std::uint8_t> onnx);

} // namespace talqo::tools
