#pragma once

#include "model/FileCloser.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>

namespace talqo {

// Reads forward through a file of a known size, never past its end: what the
// model file checks walk a header and its tensors with.
class FileCursor {
public:
    // At the start of the file at path; none when it cannot be opened.
    static std::optional<FileCursor> open(const char* path);

    template <class T> bool read(T& value)
    {
        if (remaining() < static_cast<std::int64_t>(sizeof value)
            || std::fread(&value, sizeof value, 1, m_file.get()) != 1)
            return false;
        m_offset += sizeof value;
        return true;
    }

    // Moves past bytes bytes; false when fewer remain.
    bool skip(std::int64_t bytes);

    std::int64_t remaining() const { return m_size - m_offset; }

private:
    FileCursor(File file, std::int64_t size)
        : m_file(std::move(file))
        , m_size(size)
    {
    }

    File m_file;
    std::int64_t m_size;
    std::int64_t m_offset = 0;
    char m_scratch[256] {};
};

} // namespace talqo
