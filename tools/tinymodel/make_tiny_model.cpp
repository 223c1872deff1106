// Writes a small whisper.cpp model file for the tests and the benchmark.
//   talqo_make_tiny_model scripted|empty|no-blank|quantized|scripted-tiny-width|scripted-full-window <output file>
#include "TinyModel.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

using talqo::tools::ScriptedModel;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr,
            "usage: %s scripted|empty|no-blank|quantized|scripted-tiny-width|scripted-full-window <output file>\n",
            argv[0]);
        return 2;
    }
    ScriptedModel model;
    if (std::strcmp(argv[1], "scripted") == 0) {
        model = { talqo::tools::smallShape(), { " salom", " dunyo" } };
    } else if (std::strcmp(argv[1], "empty") == 0) {
        model = { talqo::tools::smallShape(), { "" } };
    } else if (std::strcmp(argv[1], "no-blank") == 0) {
        model = { talqo::tools::smallShape(), { " salom", " dunyo" }, false };
    } else if (std::strcmp(argv[1], "quantized") == 0) {
        model = { talqo::tools::quantizableShape(), { " salom", " dunyo" }, true, talqo::tools::Matrices::q8_0 };
    } else if (std::strcmp(argv[1], "scripted-tiny-width") == 0) {
        model = { talqo::tools::tinyWidthShape(), { " salom", " dunyo" } };
    } else if (std::strcmp(argv[1], "scripted-full-window") == 0) {
        model = { talqo::tools::fullWindowShape(), { " salom", " dunyo" } };
    } else {
        std::fprintf(stderr, "unknown model kind %s\n", argv[1]);
        return 2;
    }
    const std::filesystem::path output = argv[2];
    std::error_code ignored;
    std::filesystem::create_directories(output.parent_path(), ignored);
    std::string error;
    if (!talqo::tools::writeScriptedModel(model, output, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
