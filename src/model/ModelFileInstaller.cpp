#include "model/ModelFileInstaller.h"

#include "core/TovraLog.h"
#include "model/FileCloser.h"
#include "model/ModelFileCheck.h"
#include "model/ModelStore.h"
#include "model/ModelTexts.h"
#include "platform/AtomicFile.h"
#include "platform/Installed.h"
#include "platform/MainLoop.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <system_error>

namespace talqo {
namespace {

constexpr std::size_t kBlock = 1 << 20;
constexpr std::chrono::milliseconds kProgressInterval { 400 };

std::string errnoText()
{
    return std::generic_category().message(errno);
}

} // namespace

// The callbacks, and the flag that stops the worker. Outlives the installer
// only as long as the worker or a posted job holds it.
struct ModelFileInstaller::State {
    std::atomic<bool> stopped { false };
    // Main thread only.
    ProgressHandler onProgress;
    FinishHandler onFinish;
};

// One installation, on the worker thread.
struct ModelFileInstaller::Work {
    const std::filesystem::path& source;
    const Target& target;
    const std::shared_ptr<State>& state;
    std::filesystem::path resolved;

    void run()
    {
        File input;
        if (const auto refusal = check(input)) {
            refuse(*refusal);
            return;
        }
        std::error_code error;
        std::filesystem::create_directories(target.finalPath.parent_path(), error);
        if (error) {
            finish(ModelTexts::writeFailure(error.message()));
            return;
        }
        // Built under a temporary name of its own: a download's partial file stays for its resume
        // until the model is in place, and the old model stays until the rename replaces it.
        AtomicFile model(target.finalPath);
        // A second name for the same bytes costs nothing; across file systems the bytes are copied.
        if (!model.link(resolved).empty() && !copy(input.get(), model))
            return;
        // The file may have changed since it was checked: the copy itself must be the model.
        if (!isCompleteModelFile(model.temporaryPath().c_str())) {
            refuse(notAModelMessage(source));
            return;
        }
        if (const std::string failure = model.commit(); !failure.empty()) {
            finish(ModelTexts::writeFailure(failure));
            return;
        }
        std::filesystem::remove(target.partPath, error);
        TovraLog::write("model: tanlangan fayl o'rnatildi (" + source.string() + ") → " + target.finalPath.string());
        finish(std::nullopt);
    }

    // Why the file cannot be the model, said before a byte is written; opens it for reading.
    std::optional<std::string> check(File& input)
    {
        std::error_code error;
        // A link is followed to the file itself, which is what gets a second name or is copied.
        resolved = std::filesystem::canonical(source, error);
        if (error)
            return ModelTexts::unreadable(source, error.message());
        if (!std::filesystem::is_regular_file(resolved, error))
            return ModelTexts::notAFile(source);
        input.reset(std::fopen(resolved.c_str(), "rbe"));
        if (!input)
            return ModelTexts::unreadable(source, errnoText());
        if (!isCompleteModelFile(resolved.c_str()))
            return notAModelMessage(source);
        return std::nullopt;
    }

    // Copies the opened file to the temporary with progress; false after reporting a failure or a stop.
    bool copy(std::FILE* input, AtomicFile& output) const
    {
        if (const std::string failure = output.open(); !failure.empty()) {
            finish(ModelTexts::writeFailure(failure));
            return false;
        }
        std::error_code error;
        const auto total = static_cast<std::int64_t>(std::filesystem::file_size(resolved, error));
        std::string block(kBlock, '\0');
        std::int64_t copied = 0;
        auto lastReport = installed<MainLoop>().now();
        std::size_t got = 0;
        while (!state->stopped && (got = std::fread(block.data(), 1, block.size(), input)) > 0) {
            if (const std::string failure = output.write(std::string_view(block.data(), got)); !failure.empty()) {
                finish(ModelTexts::writeFailure(failure));
                return false;
            }
            copied += static_cast<std::int64_t>(got);
            if (const auto now = installed<MainLoop>().now(); now - lastReport >= kProgressInterval) {
                lastReport = now;
                progress(copied, total);
            }
        }
        if (std::ferror(input) != 0) {
            finish(ModelTexts::unreadable(source, errnoText()));
            return false;
        }
        return !state->stopped;
    }

    void refuse(const std::string& message) const
    {
        TovraLog::write("model: XATO — tanlangan fayl rad etildi: " + source.string());
        finish(message);
    }

    void progress(std::int64_t copied, std::int64_t total) const
    {
        installed<MainLoop>().post([weak = std::weak_ptr(state), copied, total] {
            const auto self = weak.lock();
            if (self && !self->stopped && self->onProgress)
                self->onProgress(copied, total);
        });
    }

    void finish(std::optional<std::string> failure) const
    {
        installed<MainLoop>().post([weak = std::weak_ptr(state), failure = std::move(failure)] {
            const auto self = weak.lock();
            if (self && !self->stopped && self->onFinish)
                self->onFinish(failure);
        });
    }
};

ModelFileInstaller::Target ModelFileInstaller::Target::model()
{
    return Target { ModelStore::partPath(), ModelStore::downloadedPath() };
}

std::string ModelFileInstaller::notAModelMessage(const std::filesystem::path& source)
{
    return ModelTexts::notAModel(source);
}

ModelFileInstaller::ModelFileInstaller(std::filesystem::path source, Target target)
    : m_source(std::move(source))
    , m_target(std::move(target))
    , m_state(std::make_shared<State>())
{
}

ModelFileInstaller::~ModelFileInstaller()
{
    m_state->stopped = true;
    if (m_worker.joinable())
        m_worker.join();
}

void ModelFileInstaller::setOnProgress(ProgressHandler handler)
{
    m_state->onProgress = std::move(handler);
}

void ModelFileInstaller::setOnFinish(FinishHandler handler)
{
    m_state->onFinish = std::move(handler);
}

void ModelFileInstaller::start()
{
    m_worker = std::thread([source = m_source, target = m_target, state = m_state] {
        Work work { source, target, state, {} };
        work.run();
    });
}

} // namespace talqo
