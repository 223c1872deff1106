#pragma once

#include <filesystem>
#include <string>

// The private folder for what the user said: the take history and the audio
// of takes not yet delivered. Only the user may enter it.
namespace talqo::StateFolder {

// <state folder>/Talqo
std::filesystem::path path();
// Creates the folder when missing and makes it 0700 either way; the
// system's reason on failure, empty on success.
std::string prepare();

} // namespace talqo::StateFolder
