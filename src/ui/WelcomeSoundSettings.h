#pragma once

// The desktop's sound settings, where a user starts or picks the sound
// server's input when the microphone cannot be reached.
namespace talqo::WelcomeSoundSettings {

// Starts the first sound-settings program installed, the current desktop's
// own first; false when none is installed or none started.
bool open();

} // namespace talqo::WelcomeSoundSettings
