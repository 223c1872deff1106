#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Where the running instance listens: one socket per user and display, in a
// folder only the user can enter, so no other user can answer or send.
namespace talqo::InstanceSocket {

// The socket's file name for an X display: ":0.0" and ":0" give "talqo-0.sock".
std::string fileName(std::string_view display);
// The socket path for this process: in the session's runtime folder
// ($XDG_RUNTIME_DIR) when it is private to this user, else in /tmp/talqo-<uid>,
// created if needed; nothing when that is not private to this user either.
std::optional<std::filesystem::path> path();

} // namespace talqo::InstanceSocket
