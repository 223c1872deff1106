#pragma once

#include <functional>

namespace talqo {

// The platform's values for the microphone authorisation.
enum class MicrophoneAuthorization {
    notDetermined = 0,
    restricted = 1,
    denied = 2,
    authorized = 3,
};

// Whether the application may record the microphone.
class MicrophoneAccess {
public:
    MicrophoneAccess() = default;
    virtual ~MicrophoneAccess() = default;
    MicrophoneAccess(const MicrophoneAccess&) = delete;
    MicrophoneAccess& operator=(const MicrophoneAccess&) = delete;

    // The current authorisation; never fails. Any thread: it may ask the sound server.
    virtual MicrophoneAuthorization status() = 0;
    // Asks the user; answer(granted) runs once, on any thread, possibly before this returns.
    virtual void requestAccess(std::function<void(bool granted)> answer) = 0;
};

} // namespace talqo
