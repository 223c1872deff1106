#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace talqo::tools {

// One field of a protocol-buffer message: a number, and either an integer
// (varint and fixed-width fields) or the bytes of a length-delimited one.
struct ProtoField {
    std::uint32_t number = 0;
    std::uint32_t wireType = 0;
    std::uint64_t integer = 0;
    std::span<const std::uint8_t> bytes;
};

// Reads the fields of one message in order, never past its end. A field cut
// short, an over-long varint or a group (which ONNX does not use) ends the
// reading as malformed.
class ProtoReader {
public:
    static constexpr std::uint32_t kVarint = 0;
    static constexpr std::uint32_t kFixed64 = 1;
    static constexpr std::uint32_t kBytes = 2;
    static constexpr std::uint32_t kFixed32 = 5;

    explicit ProtoReader(std::span<const std::uint8_t> message)
        : m_data(message)
    {
    }

    // The next field; none at the end of the message or when it is malformed.
    std::optional<ProtoField> next();
    // Whether reading stopped at a malformed field rather than at the end.
    bool malformed() const { return m_malformed; }

    // The varint at offset in data, moving offset past it; none when it is cut
    // short or longer than ten bytes.
    static std::optional<std::uint64_t> varintAt(std::span<const std::uint8_t> data, std::size_t& offset);

private:
    std::optional<ProtoField> fail();

    std::span<const std::uint8_t> m_data;
    std::size_t m_offset = 0;
    bool m_malformed = false;
};

} // namespace talqo::tools
