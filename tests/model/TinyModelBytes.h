#pragma once

#include <string>

namespace talqo::test {

// The bytes of a small whisper.cpp model from the project's generator, made
// once per test program: a file that passes the model file check.
const std::string& tinyModelBytes();

// The SHA-256 of bytes in lower-case hex.
std::string sha256Hex(const std::string& bytes);

} // namespace talqo::test
