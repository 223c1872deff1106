#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace talqo::AtomicTextFile {

// Writes text to path through a temporary file beside it, flushed to disk and
// then renamed over path, so path holds either its old content or all of the
// new one. Returns an empty string on success, else the system's reason.
std::string write(const std::filesystem::path& path, std::string_view text);

} // namespace talqo::AtomicTextFile
