#include "audio/InputDeviceQuery.h"

#include "audio/AudioDevices.h"
#include "platform/Installed.h"
#include "platform/MainLoop.h"

#include <memory>

namespace talqo {

InputDeviceQuery::~InputDeviceQuery()
{
    m_self.reset();
    if (m_worker.joinable())
        m_worker.join();
}

void InputDeviceQuery::ask(Answer answer)
{
    m_answer = std::move(answer);
    // A device plugged in since the running listing began may be missing
    // from it: list once more when it ends.
    if (m_running) {
        m_askedAgain = true;
        return;
    }
    launch();
}

void InputDeviceQuery::launch()
{
    // The previous worker has handed its list on by now; this returns at once.
    if (m_worker.joinable())
        m_worker.join();
    m_running = true;
    m_askedAgain = false;
    m_worker = std::thread([self = m_self.weak(), &loop = installed<MainLoop>()] {
        auto devices = std::make_shared<std::vector<MicDevice>>(AudioDevices::inputDevices());
        loop.post([self, devices] {
            if (InputDeviceQuery* query = self.get())
                query->listed(std::move(*devices));
        });
    });
}

void InputDeviceQuery::listed(std::vector<MicDevice> devices)
{
    m_running = false;
    if (m_askedAgain) {
        launch();
        return;
    }
    const Answer answer = std::move(m_answer);
    m_answer = nullptr;
    if (answer)
        answer(std::move(devices));
}

} // namespace talqo
