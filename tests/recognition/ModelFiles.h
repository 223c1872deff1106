#pragma once

#include <filesystem>
#include <string>

namespace talqo::test {

// A model generated for this test run (the recognition_models fixture):
// "scripted" answers " salom dunyo" whatever the audio, "empty" answers
// with no segment, "no-blank" lacks the blank token whisper.cpp needs,
// "quantized" answers like "scripted" with Q8_0 matrices, and
// "scripted-full-window" like "scripted" with whisper's whole audio window,
// so that each 30-second window takes real encoder work; "looping-full-window"
// the same answering " bir ikki" three times over.
std::filesystem::path generatedModel(const std::string& kind);

} // namespace talqo::test
