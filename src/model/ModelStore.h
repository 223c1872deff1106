#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace talqo::ModelStore {

// The configured HTTPS address of the model file.
const std::string& url();
// Whether the build was given a real address rather than the default placeholder.
bool isAddressConfigured();
// The SHA-256 a downloaded model must have, in lower-case hex; empty when the build sets none.
const std::string& expectedSha256();

// The exact size of the complete model file.
inline constexpr std::int64_t expectedBytes = 823369796;

// Where a downloaded model lives: <application data>/Talqo/models/ggml-tovrastt.bin.
std::filesystem::path downloadedPath();
// The partial file of a download in progress: downloadedPath() + ".part".
std::filesystem::path partPath();

// The first model file that exists: the file chosen for this run, the
// application's own resource, the downloaded file, then
// ~/tovra-stt/models/ggml-tovrastt.bin. Never cached.
std::optional<std::string> existingPath();
// Whether existingPath() finds a file.
bool isReady();

// Uses the model file at path for the rest of this run, in place of every
// other location (talqo --model PATH); an empty path undoes it. Main thread,
// before the first recognition.
void useFileForThisRun(const std::filesystem::path& path);

} // namespace talqo::ModelStore
