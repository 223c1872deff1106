#pragma once

#include <string>
#include <string_view>

// What file transcription tells the user, in the user's language.
namespace talqo::FileTranscriptTexts {

std::string openMessage();
std::string preparing();
std::string extracting();
std::string recognising();
std::string saveTitle();
std::string saveMessage();
inline constexpr const char* warning = "⚠️ ";

// Failures, naming the file.
std::string noAudioTrack(std::string_view file);
std::string empty(std::string_view file);
std::string tooLong(std::string_view file);
std::string cannotOpen(std::string_view file);
std::string cannotDecode(std::string_view file);
std::string readError(std::string_view file);
std::string noText(std::string_view file);
// A chosen place the text could not be written to.
std::string notSaved(std::string_view place);
// Two sources of one command would write the same text file.
std::string writtenBefore(std::string_view file, std::string_view target);

} // namespace talqo::FileTranscriptTexts
