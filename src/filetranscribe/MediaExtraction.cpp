#include "filetranscribe/MediaExtraction.h"

#include "core/TovraLog.h"
#include "filetranscribe/FileTranscriptTexts.h"
#include "filetranscribe/ProgressThrottle.h"
#include "platform/MediaReaders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace talqo::MediaExtraction {
namespace {

constexpr double kSampleRate = 16000.0;
constexpr double kLongestSeconds = 7200.0;

Outcome failed(std::string message)
{
    return { Outcome::Status::failed, {}, std::move(message) };
}

void logCount(const std::string& name, std::size_t count)
{
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", double(count) / kSampleRate);
    TovraLog::write(LogLine("fayl ").user(name).plain(": " + std::to_string(count) + " samples (" + seconds + "s)"));
}

} // namespace

Outcome run(MediaReaders& media, const std::filesystem::path& file, const std::string& name,
    const std::function<void(double)>& progress, const std::atomic<bool>& stop)
{
    namespace texts = FileTranscriptTexts;
    MediaReaders::Opened opened = media.open(file);
    if (!opened.reader)
        return failed(opened.failure == MediaReaders::Failure::noAudioTrack ? texts::noAudioTrack(name)
                                                                            : texts::cannotOpen(name));
    MediaReader& reader = *opened.reader;

    // Not greater than 0 includes an unknown (NaN) duration.
    const double duration = reader.durationSeconds();
    if (!(duration > 0))
        return failed(texts::empty(name));
    if (!(duration < kLongestSeconds))
        return failed(texts::tooLong(name));
    if (!reader.start())
        return failed(texts::cannotDecode(name));

    progress(0.0);
    Outcome outcome { Outcome::Status::decoded, {}, {} };
    // Room for the whole take up front, so the array never holds two copies
    // while it grows; a second covers codec padding.
    outcome.samples.reserve(static_cast<std::size_t>(std::ceil(duration * kSampleRate)) + std::size_t(kSampleRate));
    ProgressThrottle throttle;
    for (;;) {
        if (stop.load())
            return { Outcome::Status::stopped, {}, {} };
        const MediaRead read = reader.readInto(outcome.samples);
        if (read.status == MediaRead::Status::end)
            break;
        if (read.status == MediaRead::Status::failed)
            return failed(texts::readError(name));
        const double fraction = std::min(1.0, read.seconds / duration);
        if (throttle.admit(fraction))
            progress(fraction);
    }
    logCount(name, outcome.samples.size());
    return outcome;
}

} // namespace talqo::MediaExtraction
