#pragma once

namespace talqo {

// Whether the file at path is a whole whisper.cpp ggml model that the library
// can load: the header, mel filters and vocabulary are all there, followed by
// as many tensors as the header's shape has, every tensor complete, holding
// at least the bytes that shape needs, and nothing after the last one; the
// header's values are ones whisper.cpp can work with (a weight type it knows,
// dividing the state width; head counts dividing it; no zero sizes; contexts
// within its window). whisper.cpp itself takes a file cut short before its
// first tensor for an empty test model, and aborts, divides by zero or
// overruns a buffer on a header outside these bounds.
bool isCompleteModelFile(const char* path);

} // namespace talqo
