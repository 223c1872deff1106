// Converts the Silero VAD ONNX model to whisper.cpp's ggml format.
//   talqo_convert_silero_vad <silero_vad.onnx> <output file>
// The output appears whole or not at all.
#include "SileroConversion.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace {

bool readFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool writeWhole(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::filesystem::path partial = path;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error)
        std::filesystem::remove(partial, error);
    return !error;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <silero_vad.onnx> <output file>\n", argv[0]);
        return 2;
    }
    std::vector<std::uint8_t> onnx;
    if (!readFile(argv[1], onnx)) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    const auto converted = talqo::tools::convertSileroVad(onnx);
    if (!converted.error.empty()) {
        std::fprintf(stderr, "%s: refusing %s: %s\n", argv[0], argv[1], converted.error.c_str());
        return 1;
    }
    if (!writeWhole(argv[2], converted.ggml)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
