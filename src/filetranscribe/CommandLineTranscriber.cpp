#include "filetranscribe/CommandLineTranscriber.h"

#include "core/ProgressLine.h"
#include "filetranscribe/FileTranscriptTexts.h"
#include "filetranscribe/MediaExtraction.h"
#include "filetranscribe/ProgressThrottle.h"
#include "filetranscribe/TranscriptNaming.h"
#include "model/ModelStore.h"
#include "platform/AtomicFile.h"
#include "platform/CommandLineMainLoop.h"
#include "platform/Installed.h"
#include "recognition/Recognizer.h"
#include "recognition/SamplePreparation.h"
#include "text/Orthography.h"
#include "words/TakeText.h"

#include <ostream>
#include <set>
#include <system_error>

namespace talqo {
namespace {

namespace texts = FileTranscriptTexts;

struct Answer {
    bool arrived = false;
    std::string text;
    std::string error;
};

// One file's text, or the message that says why there is none.
struct FileResult {
    std::string text;
    std::string failure; // the whole message after the warning sign
};

FileResult transcribeOne(const std::filesystem::path& file, MediaReaders& media, Recognizer& recognizer,
    CommandLineMainLoop& loop, ProgressLine& line)
{
    const std::string name = file.filename().string();
    const std::atomic<bool> never { false };
    auto decoded = MediaExtraction::run(
        media, file, name, [&](double fraction) { line.show(name, texts::extracting(), fraction); }, never);
    if (decoded.status != MediaExtraction::Outcome::Status::decoded)
        return { {}, decoded.failure };

    line.show(name, texts::recognising(), 0.0);
    Answer answer;
    ProgressThrottle throttle;
    recognizer.transcribeFile(
        prepareSamples(std::move(decoded.samples)),
        [&answer](std::string text) {
            answer.text = std::move(text);
            answer.arrived = true;
        },
        [&answer](std::string error) {
            answer.error = std::move(error);
            answer.arrived = true;
        },
        [&](double fraction) {
            if (throttle.admit(fraction))
                line.show(name, texts::recognising(), fraction);
        });
    loop.runUntil([&answer] { return answer.arrived; });
    if (!answer.error.empty())
        return { {}, name + ": " + answer.error };
    if (answer.text.empty())
        return { {}, texts::noText(name) };
    return { std::move(answer.text), {} };
}

} // namespace

int transcribeFromCommandLine(const TranscribeRequest& request, MediaReaders& media, Recognizer& recognizer,
    std::ostream& out, std::ostream& err, bool progressLine)
{
    CommandLineMainLoop loop;
    const Install<MainLoop> installLoop(loop);
    if (request.model)
        ModelStore::useFileForThisRun(*request.model);
    if (request.outputDir) {
        std::error_code error;
        std::filesystem::create_directories(*request.outputDir, error);
        if (error) {
            err << texts::warning << texts::notSaved(request.outputDir->string()) << " (" << error.message() << ")\n";
            return 1;
        }
    }

    ProgressLine line(err, progressLine);
    std::set<std::filesystem::path> written;
    bool allGood = true;
    for (const std::filesystem::path& file : request.files) {
        FileResult result = transcribeOne(file, media, recognizer, loop, line);
        line.clear();
        result.text = TakeText::replaced(Orthography::convert(result.text, request.script, request.normalizeLatin),
            request.script, request.normalizeLatin);
        if (result.failure.empty() && request.outputDir) {
            const std::filesystem::path target
                = *request.outputDir / TranscriptNaming::suggestedName(file.filename().string());
            // Two sources of the same name would overwrite each other's text.
            if (!written.insert(target).second)
                result.failure = texts::writtenBefore(file.string(), target.string());
            else if (const std::string reason = AtomicFile::write(target, result.text + "\n"); !reason.empty())
                result.failure = texts::notSaved(target.string()) + " (" + reason + ")";
        } else if (result.failure.empty()) {
            out << result.text << "\n" << std::flush;
        }
        if (!result.failure.empty()) {
            err << texts::warning << result.failure << "\n" << std::flush;
            allGood = false;
        }
    }
    // Leaves nothing loaded or running behind the process's exit.
    recognizer.releaseNow();
    return allGood ? 0 : 1;
}

} // namespace talqo
