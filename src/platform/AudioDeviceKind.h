#pragma once

namespace talqo {

// How an audio device is attached, as far as dictation cares: built into
// the machine, plugged in, over the air, or no microphone at all.
// virtual_ carries the underscore because the word is a C++ keyword.
enum class AudioDeviceKind { builtIn, usb, bluetooth, virtual_, aggregate, other };

} // namespace talqo
