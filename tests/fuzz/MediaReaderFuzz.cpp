// libFuzzer entry: every input is read as a media file, as a user's file would be.
#include "platform/linux/ffmpeg/FFmpegMediaReaders.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// One in-memory file rewritten for each input; its /proc path opens like a file on disk.
int inputFile()
{
    static const int fd = memfd_create("talqo-fuzz-media", MFD_CLOEXEC);
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static talqo::FFmpegMediaReaders readers;
    const int fd = inputFile();
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        return 0;
    auto opened = readers.open("/proc/self/fd/" + std::to_string(fd));
    if (!opened.reader)
        return 0;
    const double duration = opened.reader->durationSeconds();
    if (!(duration > 0) || !(duration < 7200.0) || !opened.reader->start())
        return 0;
    std::vector<float> samples;
    for (;;) {
        const talqo::MediaRead read = opened.reader->readInto(samples);
        if (read.status != talqo::MediaRead::Status::chunk)
            break;
        // A tiny input may expand into hours of sound; memory stays bounded.
        samples.clear();
    }
    return 0;
}
