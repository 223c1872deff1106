#pragma once

#include <string>

// The diagnostic log as the menu opens it.
namespace talqo::LogFile {

// The log's path, after creating its folder and an empty file when there is
// none yet, so the desktop has something to open; a failure only means that
// nothing exists there.
std::string prepare();

} // namespace talqo::LogFile
