#pragma once

#include <cstdint>
#include <cstdio>

namespace talqo {

// Reads forward through a file of a known size, never past its end: what the
// model file checks walk a header and its tensors with.
class FileCursor {
public:
    FileCursor(std::FILE* file, std::int64_t size)
        : m_file(file)
        , m_size(size)
    {
    }

    template <class T> bool read(T& value)
    {
        if (remaining() < static_cast<std::int64_t>(sizeof value) || std::fread(&value, sizeof value, 1, m_file) != 1)
            return false;
        m_offset += sizeof value;
        return true;
    }

    // Moves past bytes bytes; false when fewer remain.
    bool skip(std::int64_t bytes);

    std::int64_t remaining() const { return m_size - m_offset; }

private:
    std::FILE* m_file;
    std::int64_t m_size;
    std::int64_t m_offset = 0;
    char m_scratch[256];
};

} // namespace talqo
