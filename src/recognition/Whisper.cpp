#include "recognition/Whisper.h"

#include "model/ModelStore.h"
#include "platform/Installed.h"
#include "platform/MainLoop.h"
#include "platform/SystemLog.h"
#include "recognition/BridgeArguments.h"
#include "recognition/RecognizedText.h"
#include "recognition/TovraBridge.h"

#include <memory>
#include <thread>

namespace talqo {
namespace {

constexpr const char* kNoModelLog = "[tovra] XATO: model fayli topilmadi (bundle/uy)";
constexpr const char* kNoModel = "Model fayli topilmadi";
constexpr const char* kTooLong = "Audio juda uzun: 37 soatdan uzun yozuvni matnga o'girib bo'lmaydi";

struct BridgeTextFree {
    void operator()(char* text) const { tovra_free_str(text); }
};

// The trimmed text, the bridge's string already released; a failed
// recognition gives an empty text.
std::string recognizeLoaded(const float* samples, std::int32_t count)
{
    const std::int32_t threads = recognitionThreadCount(std::thread::hardware_concurrency());
    const std::unique_ptr<char, BridgeTextFree> raw(tovra_transcribe(samples, count, threads));
    return raw ? recognizedText(raw.get()) : std::string();
}

void answer(const Whisper::Handler& handler, std::string text)
{
    installed<MainLoop>().post([handler, text = std::move(text)] { handler(text); });
}

} // namespace

Whisper& Whisper::shared()
{
    static Whisper* const instance = new Whisper;
    return *instance;
}

void Whisper::transcribe(std::vector<float> samples, Handler done, Handler fail)
{
    m_queue.async([this, samples = std::move(samples), done = std::move(done), fail = std::move(fail)] {
        recognize(samples, done, fail);
    });
}

void Whisper::unload()
{
    m_queue.async([this] { release(); });
}

void Whisper::releaseNow()
{
    m_queue.sync([this] { release(); });
}

void Whisper::recognize(const std::vector<float>& samples, const Handler& done, const Handler& fail)
{
    const auto count = bridgeSampleCount(samples.size());
    if (!count) {
        answer(fail, kTooLong);
        return;
    }
    if (!loadIfNeeded(fail))
        return;
    answer(done, recognizeLoaded(samples.data(), *count));
}

bool Whisper::loadIfNeeded(const Handler& fail)
{
    if (m_loaded)
        return true;
    const auto path = ModelStore::existingPath();
    if (!path) {
        installed<SystemLog>().write(kNoModelLog);
        answer(fail, kNoModel);
        return false;
    }
    const std::int32_t code = tovra_load(path->c_str());
    installed<SystemLog>().write("[tovra] tovra_load(" + *path + ") = " + std::to_string(code));
    if (code != 0) {
        answer(fail, "Model yuklanmadi (kod " + std::to_string(code) + ")");
        return false;
    }
    m_loaded = true;
    return true;
}

void Whisper::release()
{
    if (!m_loaded)
        return;
    tovra_unload();
    m_loaded = false;
}

} // namespace talqo
