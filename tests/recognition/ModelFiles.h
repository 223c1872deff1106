#pragma once

#include <filesystem>
#include <string>

namespace talqo::test {

// A model generated for this test run (the recognition_models fixture):
// "scripted" answers " salom dunyo" whatever the audio, "empty" answers
// with no segment, "no-blank" lacks the blank token whisper.cpp needs,
// "quantized" answers like "scripted" with Q8_0 matrices, and
// "scripted-tiny-width" like "scripted" at the widths of whisper "tiny".
std::filesystem::path generatedModel(const std::string& kind);

} // namespace talqo::test
