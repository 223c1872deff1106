#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The command a desktop shortcut runs to toggle dictation in the running
// instance, as the user is told to type it.
namespace talqo::ToggleCommand {

// "talqo --toggle" when the first talqo on pathVariable (a PATH value) is
// executable itself (after resolving links); otherwise executable's resolved
// absolute path, quoted for a POSIX shell where needed, then " --toggle".
std::string line(const std::filesystem::path& executable, std::string_view pathVariable);

} // namespace talqo::ToggleCommand
