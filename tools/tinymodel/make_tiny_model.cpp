// Writes a small whisper.cpp model file for the tests and the benchmark.
//   talqo_make_tiny_model scripted|empty|no-blank|quantized|scripted-tiny-width|scripted-full-window|looping-full-window <output file>
#include "ModelKinds.h"
#include "TinyModel.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

// Looks up the model for the named kind and writes it to the given path, exiting with 2 for a
// wrong argument count or unknown kind, 1 for a failed write.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s %s <output file>\n", argv[0], talqo::tools::scriptedModelKinds().c_str());
        return 2;
    }
    const auto model = talqo::tools::scriptedModelOfKind(argv[1]);
    if (!model) {
        std::fprintf(stderr, "unknown model kind %s\n", argv[1]);
        return 2;
    }
    const std::filesystem::path output = argv[2];
    // Passing an error code keeps a filesystem failure here from throwing, so the write below
    // still runs and its result alone decides the exit status.
    std::error_code ignored;
    std::filesystem::create_directories(output.parent_path(), ignored);
    std::string error;
    if (!talqo::tools::writeScriptedModel(*model, output, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
