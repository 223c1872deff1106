#include "ProtoReader.h"

namespace talqo::tools {
namespace {

constexpr int kMaxVarintBytes = 10;

} // namespace

std::optional<std::uint64_t> ProtoReader::varintAt(std::span<const std::uint8_t> data, std::size_t& offset)
{
    std::uint64_t value = 0;
    for (int i = 0; i < kMaxVarintBytes && offset < data.size(); ++i) {
        const std::uint8_t byte = data[offset++];
        value |= static_cast<std::uint64_t>(byte & 0x7f) << (7 * i);
        if ((byte & 0x80) == 0)
            return value;
    }
    return std::nullopt;
}

std::optional<ProtoField> ProtoReader::next()
{
    if (m_malformed || m_offset == m_data.size())
        return std::nullopt;
    const auto key = varintAt(m_data, m_offset);
    if (!key || (*key >> 3) == 0 || (*key >> 3) > UINT32_MAX)
        return fail();
    ProtoField field;
    field.number = static_cast<std::uint32_t>(*key >> 3);
    field.wireType = static_cast<std::uint32_t>(*key & 7);
    const std::size_t left = m_data.size() - m_offset;
    switch (field.wireType) {
    case kVarint: {
        const auto value = varintAt(m_data, m_offset);
        if (!value)
            return fail();
        field.integer = *value;
        return field;
    }
    case kFixed64:
    case kFixed32: {
        const std::size_t width = field.wireType == kFixed64 ? 8 : 4;
        if (left < width)
            return fail();
        for (std::size_t i = 0; i < width; ++i)
            field.integer |= static_cast<std::uint64_t>(m_data[m_offset + i]) << (8 * i);
        m_offset += width;
        return field;
    }
    case kBytes: {
        const auto length = varintAt(m_data, m_offset);
        if (!length || *length > m_data.size() - m_offset)
            return fail();
        field.bytes = m_data.subspan(m_offset, static_cast<std::size_t>(*length));
        m_offset += static_cast<std::size_t>(*length);
        return field;
    }
    default:
        return fail();
    }
}

std::optional<ProtoField> ProtoReader::fail()
{
    m_malformed = true;
    return std::nullopt;
}

} // namespace talqo::tools
