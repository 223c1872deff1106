#include "platform/fake/FakeAudioCapture.h"

namespace talqo {

class FakeAudioCapture::Stream final : public CaptureStream {
public:
    explicit Stream(FakeAudioCapture& owner)
        : m_owner(owner)
        , m_format(owner.format)
        , m_selectStatus(owner.selectStatus)
        , m_startSucceeds(owner.startSucceeds)
    {
        m_owner.record("create");
    }

    ~Stream() override
    {
        stop();
        m_owner.record("destroy");
    }

    int selectDevice(AudioDeviceId device) override
    {
        m_owner.record("select(" + std::to_string(device) + ")");
        return m_selectStatus;
    }

    AudioFormat inputFormat() override
    {
        m_owner.record("format");
        return m_format;
    }

    bool start(std::size_t framesPerBuffer, Receiver receiver) override
    {
        m_owner.record("start(" + std::to_string(framesPerBuffer) + ")");
        if (!m_startSucceeds)
            return false;
        std::lock_guard lock(m_owner.m_mutex);
        m_receiver = std::move(receiver);
        m_owner.m_started = this;
        return true;
    }

    void stop() override
    {
        std::unique_lock lock(m_owner.m_mutex);
        if (m_owner.m_started != this)
            return;
        m_owner.m_started = nullptr;
        m_receiver = nullptr;
        lock.unlock();
        m_owner.record("stop");
    }

    AudioFormat format() const { return m_format; }
    void receive(const std::vector<float>& interleaved)
    {
        m_receiver(interleaved.data(), interleaved.size() / m_format.channels);
    }

private:
    FakeAudioCapture& m_owner;
    const AudioFormat m_format;
    const int m_selectStatus;
    const bool m_startSucceeds;
    Receiver m_receiver;
};

std::unique_ptr<CaptureStream> FakeAudioCapture::createStream()
{
    return std::make_unique<Stream>(*this);
}

bool FakeAudioCapture::deliver(const std::vector<float>& interleaved)
{
    std::lock_guard lock(m_mutex);
    if (!m_started)
        return false;
    m_started->receive(interleaved);
    return true;
}

std::string FakeAudioCapture::events() const
{
    std::lock_guard lock(m_mutex);
    return m_events;
}

void FakeAudioCapture::record(const std::string& event)
{
    std::lock_guard lock(m_mutex);
    if (!m_events.empty())
        m_events += ' ';
    m_events += event;
}

} // namespace talqo
