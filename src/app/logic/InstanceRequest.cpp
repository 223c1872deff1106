#include "app/logic/InstanceRequest.h"

namespace talqo {
namespace {

// Each field ends in a NUL byte, which no argument can hold.
constexpr std::string_view kHeader = "talqo-request-1";
constexpr char kToggle = 'T';
constexpr char kCancel = 'C';
constexpr char kRetry = 'R';
constexpr char kFile = 'F';

} // namespace

InstanceRequest InstanceRequest::fromCommandLine(const CommandLine& line, const std::filesystem::path& folder)
{
    InstanceRequest request;
    request.toggle = line.toggle;
    request.cancel = line.cancel;
    request.retry = line.retry;
    for (const std::string& file : line.files) {
        const std::filesystem::path path(file);
        request.files.push_back((path.is_absolute() ? path : folder / path).lexically_normal().string());
    }
    return request;
}

std::string InstanceRequest::encode() const
{
    std::string bytes(kHeader);
    bytes += '\0';
    for (const auto& [flag, letter] : { std::pair { toggle, kToggle }, { cancel, kCancel }, { retry, kRetry } }) {
        if (flag) {
            bytes += letter;
            bytes += '\0';
        }
    }
    for (const std::string& file : files) {
        bytes += kFile;
        bytes += file;
        bytes += '\0';
    }
    return bytes;
}

std::optional<InstanceRequest> InstanceRequest::decode(std::string_view bytes)
{
    std::vector<std::string_view> fields;
    while (!bytes.empty()) {
        const auto end = bytes.find('\0');
        if (end == std::string_view::npos)
            return std::nullopt;
        fields.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 1);
    }
    if (fields.empty() || fields.front() != kHeader)
        return std::nullopt;

    InstanceRequest request;
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const std::string_view field = fields[i];
        bool* flag = nullptr;
        if (field.size() == 1)
            flag = field.front() == kToggle ? &request.toggle
                : field.front() == kCancel  ? &request.cancel
                : field.front() == kRetry   ? &request.retry
                                            : nullptr;
        if (flag && !*flag)
            *flag = true;
        else if (field.size() > 1 && field.front() == kFile && field[1] == '/')
            request.files.emplace_back(field.substr(1));
        else
            return std::nullopt;
    }
    return request;
}

} // namespace talqo
