#include "model/ModelFileCheck.h"

#include <ggml.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace talqo {
namespace {

constexpr std::uint32_t kMagic = 0x67676d6c;
constexpr int kHyperParameters = 11;
constexpr std::int32_t kMaxDims = 4;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Reads forward through the file, never past its end.
class Cursor {
public:
    Cursor(std::FILE* file, std::int64_t size)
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

    bool skip(std::int64_t bytes)
    {
        if (bytes < 0 || bytes > remaining())
            return false;
        m_offset += bytes;
        // Short skips (the vocabulary's words) read through the stream's buffer;
        // a seek for each of 50 000 words would cost a system call each.
        if (bytes <= static_cast<std::int64_t>(sizeof m_scratch))
            return std::fread(m_scratch, 1, static_cast<std::size_t>(bytes), m_file) == static_cast<std::size_t>(bytes);
        return fseeko(m_file, static_cast<off_t>(m_offset), SEEK_SET) == 0;
    }

    std::int64_t remaining() const { return m_size - m_offset; }

private:
    std::FILE* m_file;
    std::int64_t m_size;
    std::int64_t m_offset = 0;
    char m_scratch[256];
};

bool readHeader(Cursor& in)
{
    std::uint32_t magic = 0;
    if (!in.read(magic) || magic != kMagic)
        return false;
    for (int i = 0; i < kHyperParameters; ++i) {
        std::int32_t value = 0;
        if (!in.read(value))
            return false;
    }
    std::int32_t mels = 0;
    std::int32_t bins = 0;
    if (!in.read(mels) || !in.read(bins) || mels < 0 || bins < 0)
        return false;
    // A bank larger than the rest of the file fails before the product can overflow.
    constexpr auto kFloat = static_cast<std::int64_t>(sizeof(float));
    if (bins > 0 && mels > in.remaining() / kFloat / bins)
        return false;
    if (!in.skip(std::int64_t { mels } * bins * kFloat))
        return false;
    std::int32_t words = 0;
    if (!in.read(words) || words < 0)
        return false;
    for (std::int32_t i = 0; i < words; ++i) {
        std::uint32_t length = 0;
        if (!in.read(length) || !in.skip(length))
            return false;
    }
    return true;
}

bool readTensor(Cursor& in)
{
    std::int32_t dims = 0;
    std::int32_t nameLength = 0;
    std::int32_t type = 0;
    if (!in.read(dims) || !in.read(nameLength) || !in.read(type))
        return false;
    if (dims < 1 || dims > kMaxDims || nameLength < 1 || type < 0 || type >= GGML_TYPE_COUNT)
        return false;
    const auto blockSize = ggml_blck_size(static_cast<ggml_type>(type));
    const auto blockBytes = static_cast<std::int64_t>(ggml_type_size(static_cast<ggml_type>(type)));
    if (blockSize <= 0 || blockBytes <= 0)
        return false;

    // More elements than the rest of the file could hold: stop before the product overflows.
    const std::int64_t limit = in.remaining() * blockSize;
    std::int64_t elements = 1;
    for (std::int32_t i = 0; i < dims; ++i) {
        std::int32_t extent = 0;
        if (!in.read(extent) || extent < 1 || elements > limit / extent)
            return false;
        elements *= extent;
    }
    if (elements % blockSize != 0)
        return false;
    return in.skip(nameLength) && in.skip(elements / blockSize * blockBytes);
}

} // namespace

bool isCompleteModelFile(const char* path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file)
        return false;

    Cursor in(file.get(), static_cast<std::int64_t>(size));
    if (!readHeader(in) || in.remaining() == 0)
        return false;
    while (in.remaining() > 0) {
        if (!readTensor(in))
            return false;
    }
    return true;
}

} // namespace talqo
