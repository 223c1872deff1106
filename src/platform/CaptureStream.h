#pragma once

#include "platform/AudioFormat.h"
#include "platform/AudioHardware.h"

#include <cstddef>
#include <functional>

namespace talqo {

// One capture from an input device, used for one take. Destroying it stops it.
// Any thread, one at a time: the set-up asks the sound server, so it is done
// away from the main thread.
class CaptureStream {
public:
    // Called on the audio thread with frameCount interleaved frames in inputFormat().
    using Receiver = std::function<void(const float* frames, std::size_t frameCount)>;

    CaptureStream() = default;
    virtual ~CaptureStream() = default;
    CaptureStream(const CaptureStream&) = delete;
    CaptureStream& operator=(const CaptureStream&) = delete;

    // Records from device instead of the default input; 0 on success, else the platform's error code.
    virtual int selectDevice(AudioDeviceId device) = 0;
    // The native format of the selected or default input; sample rate 0 when there is no usable input.
    virtual AudioFormat inputFormat() = 0;
    // Delivers buffers of about framesPerBuffer frames to receiver until stop(); false when capture did not start.
    virtual bool start(std::size_t framesPerBuffer, Receiver receiver) = 0;
    // Ends capture; once it returns the receiver is not called again. Harmless when not started.
    virtual void stop() = 0;
};

} // namespace talqo
