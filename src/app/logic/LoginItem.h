#pragma once

// Whether the application starts when the user logs in, read from and
// switched in the system each time; no state of its own. Main thread only.
namespace talqo::LoginItem {

// Whether the system starts the application at login.
bool isEnabled();
// Switches launch at login on or off; false, with a system-log line, when the system refused.
bool set(bool on);

} // namespace talqo::LoginItem
