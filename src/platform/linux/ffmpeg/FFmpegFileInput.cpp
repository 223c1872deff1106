#include "platform/linux/ffmpeg/FFmpegFileInput.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace talqo {
namespace {

constexpr int kBufferBytes = 64 * 1024;

} // namespace

std::unique_ptr<FFmpegFileInput> FFmpegFileInput::open(const std::filesystem::path& path)
{
    // Non-blocking, so that opening a FIFO returns at once; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat status { };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<FFmpegFileInput> input(new FFmpegFileInput(fd, status.st_size));
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
    if (!buffer)
        return nullptr;
    AVIOContext* io = avio_alloc_context(buffer, kBufferBytes, 0, input.get(), &read, nullptr, &seek);
    if (!io) {
        av_free(buffer);
        return nullptr;
    }
    input->m_io.reset(io);
    return input;
}

FFmpegFileInput::FFmpegFileInput(int fd, std::int64_t size)
    : m_fd(fd)
    , m_size(size)
{
}

FFmpegFileInput::~FFmpegFileInput()
{
    m_io.reset();
    ::close(m_fd);
}

void FFmpegFileInput::allow(std::int64_t count)
{
    m_allowedUntil = m_bytesRead + count;
}

int FFmpegFileInput::read(void* opaque, std::uint8_t* buffer, int size)
{
    auto* input = static_cast<FFmpegFileInput*>(opaque);
    const std::int64_t allowed = input->m_allowedUntil - input->m_bytesRead;
    // Once spent it stays spent: what FFmpeg buffered until then is all it gets.
    if (allowed <= 0 || input->m_spent) {
        input->m_spent = true;
        return AVERROR(ENOBUFS);
    }
    const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(size, allowed));
    ssize_t count;
    do
        count = ::pread(input->m_fd, buffer, wanted, input->m_position);
    while (count < 0 && errno == EINTR);
    if (count < 0)
        return AVERROR(EIO);
    if (count == 0)
        return input->m_position < input->m_size ? AVERROR(EIO) : AVERROR_EOF;
    input->m_position += count;
    input->m_bytesRead += count;
    return static_cast<int>(count);
}

std::int64_t FFmpegFileInput::seek(void* opaque, std::int64_t offset, int whence)
{
    auto* input = static_cast<FFmpegFileInput*>(opaque);
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return input->m_size;
    case SEEK_SET:
        break;
    case SEEK_CUR:
        if (__builtin_add_overflow(offset, input->m_position, &offset))
            return AVERROR(EINVAL);
        break;
    case SEEK_END:
        if (__builtin_add_overflow(offset, input->m_size, &offset))
            return AVERROR(EINVAL);
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (offset < 0)
        return AVERROR(EINVAL);
    input->m_position = offset;
    return offset;
}

} // namespace talqo
