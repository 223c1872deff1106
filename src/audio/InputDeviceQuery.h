#pragma once

#include "audio/MicDevice.h"
#include "core/SelfToken.h"

#include <functional>
#include <thread>
#include <vector>

namespace talqo {

// Lists the input devices (AudioDevices::inputDevices()) on a worker thread,
// so that a slow sound server never holds a window; the list comes back on
// the main loop. Main thread.
class InputDeviceQuery {
public:
    using Answer = std::function<void(std::vector<MicDevice> devices)>;

    InputDeviceQuery() = default;
    // Waits for a listing under way; each of its server questions is bounded.
    ~InputDeviceQuery();
    InputDeviceQuery(const InputDeviceQuery&) = delete;
    InputDeviceQuery& operator=(const InputDeviceQuery&) = delete;

    // Lists the devices afresh; answer runs on the main loop, never before
    // ask returns. Asked again before that, only the newest answer runs, with
    // a listing begun after the newest ask.
    void ask(Answer answer);

private:
    void launch();
    void listed(std::vector<MicDevice> devices);

    Answer m_answer;
    bool m_running = false;
    bool m_askedAgain = false;
    std::thread m_worker;
    SelfToken<InputDeviceQuery> m_self { this };
};

} // namespace talqo
