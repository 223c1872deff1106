// The command-line transcriber as a program of its own, for its end-to-end
// test: FILE... [--output DIR] [--model PATH], as talqo --transcribe takes them.
#include "filetranscribe/CommandLineTranscriber.h"
#include "platform/linux/CommandLinePlatform.h"
#include "recognition/WhisperRecognizer.h"

#include <cstring>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv)
{
    talqo::TranscribeRequest request;
    for (int i = 1; i < argc; ++i) {
        if ((std::strcmp(argv[i], "--output") == 0 || std::strcmp(argv[i], "--model") == 0) && i + 1 < argc) {
            auto& option = argv[i][2] == 'o' ? request.outputDir : request.model;
            option = argv[++i];
        } else {
            request.files.emplace_back(argv[i]);
        }
    }
    talqo::CommandLinePlatform platform;
    return talqo::transcribeFromCommandLine(request, platform.mediaReaders(), talqo::WhisperRecognizer::shared(),
        std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
