#pragma once

#include "platform/linux/ffmpeg/FFmpegHandles.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace talqo {

// A regular file read by FFmpeg through our own descriptor, so that the path
// is never taken for a protocol or a device, a FIFO cannot block the open,
// a file that shrinks while it is read is a read error, not an early end,
// and no more is read than the owner allows.
class FFmpegFileInput {
public:
    // Null when there is no readable regular file at path.
    static std::unique_ptr<FFmpegFileInput> open(const std::filesystem::path& path);
    ~FFmpegFileInput();
    FFmpegFileInput(const FFmpegFileInput&) = delete;
    FFmpegFileInput& operator=(const FFmpegFileInput&) = delete;

    // The I/O context reading this file; owned here.
    AVIOContext* io() const { return m_io.get(); }
    // Lets count bytes be read from now on (nothing before the first call);
    // a read beyond them fails and marks the allowance spent for good. Demuxers and
    // parsers buffer what they cannot make sense of, so this is what bounds
    // their memory and time on input that is no media.
    void allow(std::int64_t count);
    // True once a read was refused for want of allowance; every later read fails.
    bool allowanceSpent() const { return m_spent; }

private:
    FFmpegFileInput(int fd, std::int64_t size);
    static int read(void* opaque, std::uint8_t* buffer, int size);
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence);

    int m_fd;
    std::int64_t m_size; // at the open
    std::int64_t m_position = 0;
    std::int64_t m_bytesRead = 0;
    std::int64_t m_allowedUntil = 0; // in bytes read
    bool m_spent = false;
    IoContextPtr m_io;
};

} // namespace talqo
