#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <vector>

// The audio of takes whose text has not been delivered yet, one WAV file
// each in the private state folder (0600), so that a failed recognition can
// be retried and a take survives a kill. Main thread only.
namespace talqo::KeptTakes {

// Kept audio older than this is removed at start.
inline constexpr std::chrono::hours kMaxAge { 24 * 7 };

// Writes the take's file whole; nothing (and a log line) when the folder
// or the disk refuses: the take is then recognised unkept.
std::optional<std::filesystem::path> keep(const std::vector<float>& samples);
// The samples of a kept take; nothing when the file is gone or damaged (a
// damaged file is removed with a log line).
std::optional<std::vector<float>> read(const std::filesystem::path& take);
// Removes a take whose text was delivered, or which the user abandoned.
void discard(const std::filesystem::path& take);
// At start: removes takes older than kMaxAge and damaged ones, and the
// temporaries of takes whose writer died before finishing them, each with a
// log line, and gives the rest, oldest first.
std::vector<std::filesystem::path> sweep();

} // namespace talqo::KeptTakes
