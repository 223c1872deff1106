#pragma once

#include "platform/linux/ffmpeg/FFmpegHandles.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace talqo {

// A regular file read by FFmpeg through our own descriptor, so that the path
// is never taken for a protocol or a device, a FIFO cannot block the open,
// and a file that shrinks while it is read is a read error, not an early end.
class FFmpegFileInput {
public:
    // Null when there is no readable regular file at path.
    static std::unique_ptr<FFmpegFileInput> open(const std::filesystem::path& path);
    ~FFmpegFileInput();
    FFmpegFileInput(const FFmpegFileInput&) = delete;
    FFmpegFileInput& operator=(const FFmpegFileInput&) = delete;

    // The I/O context reading this file; owned here.
    AVIOContext* io() const { return m_io.get(); }

private:
    FFmpegFileInput(int fd, std::int64_t size);
    static int read(void* opaque, std::uint8_t* buffer, int size);
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence);

    int m_fd;
    std::int64_t m_size; // at the open
    std::int64_t m_position = 0;
    IoContextPtr m_io;
};

} // namespace talqo
