#pragma once

namespace talqo {

// Whether the file at path is a whole whisper.cpp ggml model: the header,
// mel filters and vocabulary are all there, followed by at least one tensor,
// every tensor complete, and nothing after the last one. whisper.cpp itself
// takes a file cut short before its first tensor for an empty test model and
// aborts or throws on one cut inside its header.
bool isCompleteModelFile(const char* path);

} // namespace talqo
