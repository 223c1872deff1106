#pragma once

#include "model/ModelEntry.h"

#include <cstdint>
#include <filesystem>
#include <string>

// What the model's download and installation tell the user when they fail.
namespace talqo::ModelTexts {

std::string serverFailure(int statusCode);
std::string shortFile(std::int64_t present, std::int64_t expected);
std::string damaged();
std::string unchecked();
std::string writeFailure(const std::string& detail);
std::string noSpace(std::int64_t available, std::int64_t needed);
std::string insecureAddress();
std::string tooManyRedirects();
// The chosen file, shown by its file name, cannot be read.
std::string unreadable(const std::filesystem::path& source, const std::string& reason);
std::string notAFile(const std::filesystem::path& source);
std::string notAModel(const std::filesystem::path& source);
// One line about a catalogue entry: its size on disk, speed and accuracy for Uzbek, and whether it is downloaded.
std::string entrySummary(const ModelEntry& entry, bool downloaded);

} // namespace talqo::ModelTexts
