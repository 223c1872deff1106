#pragma once

namespace talqo {

// Whether the file at path is a whole Silero voice-activity model in
// whisper.cpp's ggml format that the library can load: its header describes
// exactly the network whisper.cpp builds (a 512-sample window, four encoder
// convolutions of 129-128-64-64-128 channels, a 128-wide LSTM, one output),
// followed by each of the fifteen weights once, of the type and shape the
// loader expects, complete, and nothing after. whisper.cpp reads such a file
// without checking: another header overruns its arrays or its graph, and a
// string length from the file sizes an allocation.
bool isCompleteVadModelFile(const char* path);

} // namespace talqo
