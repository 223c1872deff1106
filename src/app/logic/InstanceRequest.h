#pragma once

#include "app/logic/CommandLine.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talqo {

// What a second launch asks the running instance to do.
struct InstanceRequest {
    // Do what the hotkey does.
    bool toggle = false;
    // Do what Escape does during a take.
    bool cancel = false;
    // Recognise the kept takes again.
    bool retry = false;
    // Files to open with the application, as absolute paths.
    std::vector<std::string> files;

    // The request of a command line; relative paths are resolved against
    // folder, the launching process's working folder, because the running
    // instance has its own.
    static InstanceRequest fromCommandLine(const CommandLine& line, const std::filesystem::path& folder);

    // The bytes sent over the instance socket, and back; a message that is
    // not exactly one request decodes to nothing.
    std::string encode() const;
    static std::optional<InstanceRequest> decode(std::string_view bytes);

    bool operator==(const InstanceRequest&) const = default;
};

} // namespace talqo
