#include "model/FileCursor.h"

#include <filesystem>
#include <system_error>

#include <sys/types.h>

namespace talqo {

std::optional<FileCursor> FileCursor::open(const char* path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    File file(std::fopen(path, "rb"));
    if (!file)
        return std::nullopt;
    return FileCursor(std::move(file), static_cast<std::int64_t>(size));
}

bool FileCursor::skip(std::int64_t bytes)
{
    if (bytes < 0 || bytes > remaining())
        return false;
    m_offset += bytes;
    // Short skips (the vocabulary's words) read through the stream's buffer;
    // a seek for each of 50 000 words would cost a system call each.
    if (bytes <= static_cast<std::int64_t>(sizeof m_scratch))
        return std::fread(m_scratch, 1, static_cast<std::size_t>(bytes), m_file.get())
            == static_cast<std::size_t>(bytes);
    return fseeko(m_file.get(), static_cast<off_t>(m_offset), SEEK_SET) == 0;
}

} // namespace talqo
