#include "history/HistoryFormat.h"

#include <charconv>
#include <optional>

namespace talqo::HistoryFormat {
namespace {

constexpr std::string_view kHeader = "talqo-history 2";
// Before the kept audio's name: one field fewer.
constexpr std::string_view kHeaderWithoutKeptName = "talqo-history 1";

std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

std::optional<std::int64_t> number(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

std::optional<HistoryEntry> entry(std::string_view line, bool withKeptName)
{
    const std::size_t count = withKeptName ? 6 : 5;
    std::string_view fields[6];
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return std::nullopt;
        fields[i] = line.substr(0, tab);
        line.remove_prefix(tab + 1);
    }
    fields[count - 1] = line;
    const std::optional<std::int64_t> time = number(fields[0]);
    const std::optional<std::int64_t> duration = number(fields[1]);
    const std::optional<Script> script = parseScript(fields[2]);
    std::optional<std::string> keptAs = withKeptName ? unescaped(fields[4]) : std::string();
    std::optional<std::string> text = unescaped(fields[count - 1]);
    if (!time || !duration || !script || (fields[3] != "0" && fields[3] != "1") || !keptAs || !text || text->empty())
        return std::nullopt;
    return HistoryEntry { *time, *duration, *script, fields[3] == "1", std::move(*text), std::move(*keptAs) };
}

} // namespace

std::string encode(const std::vector<HistoryEntry>& entries)
{
    std::string bytes(kHeader);
    bytes += '\n';
    for (const HistoryEntry& take : entries) {
        bytes += std::to_string(take.time) + '\t' + std::to_string(take.durationMs) + '\t';
        bytes += scriptName(take.script);
        bytes += take.inserted ? "\t1\t" : "\t0\t";
        bytes += escaped(take.keptAs) + '\t' + escaped(take.text) + '\n';
    }
    return bytes;
}

Decoded decode(std::string_view bytes)
{
    Decoded decoded;
    if (bytes.empty())
        return decoded;
    const std::size_t headerEnd = bytes.find('\n');
    const std::string_view header = bytes.substr(0, headerEnd);
    const bool withKeptName = header == kHeader;
    if (!withKeptName && header != kHeaderWithoutKeptName) {
        decoded.foreign = true;
        return decoded;
    }
    bytes.remove_prefix(headerEnd == std::string_view::npos ? bytes.size() : headerEnd + 1);
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        // A last line without its line feed was cut short by a crash or a full disk.
        if (end == std::string_view::npos) {
            ++decoded.damaged;
            break;
        }
        if (std::optional<HistoryEntry> take = entry(bytes.substr(0, end), withKeptName))
            decoded.entries.push_back(std::move(*take));
        else
            ++decoded.damaged;
        bytes.remove_prefix(end + 1);
    }
    return decoded;
}

} // namespace talqo::HistoryFormat
