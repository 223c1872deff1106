#include "model/import/ModelImport.h"

#include "core/TovraLog.h"
#include "model/ModelSpeed.h"
#include "model/ModelTexts.h"
#include "model/ModelStore.h"
#include "model/convert/CheckpointConverter.h"
#include "model/hub/HubDownload.h"
#include "platform/AtomicFile.h"
#include "platform/Installed.h"
#include "platform/MainLoop.h"
#include "platform/SettingsStore.h"

#include <atomic>
#include <system_error>

namespace talqo {
namespace {

// A name that stays one plain file name, whatever a folder was called.
std::string plainName(std::string_view text)
{
    std::string name;
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_' || c == '.';
        name.push_back(plain ? c : '-');
    }
    while (!name.empty() && name.front() == '.')
        name.erase(name.begin());
    return name.empty() ? "model" : name;
}

// The disk a conversion needs beyond the checkpoint: the output, at most as
// large as an f16 checkpoint, about half of it quantized.
std::int64_t outputBytesFor(std::int64_t checkpointBytes, ModelWeightType type)
{
    return type == ModelWeightType::f16 ? checkpointBytes : checkpointBytes / 2;
}

} // namespace

// The handlers and the flag that stops the worker; outlives the import only
// while the worker or a posted job holds it.
struct ModelImport::State {
    std::atomic<bool> stopped { false };
    // Main thread only: false once the import is gone or cancelled.
    bool live = true;
    ProgressHandler onProgress;
    WaitingHandler onWaiting;
    FinishHandler onFinish;
};

ModelImport::ModelImport(ImportRequest request, HttpTransferFactory makeTransfer, Trial trial)
    : m_request(std::move(request))
    , m_makeTransfer(std::move(makeTransfer))
    , m_trial(std::move(trial))
    , m_id(m_request.id.empty() ? idFor(m_request.source, m_request.weightType) : m_request.id)
    , m_state(std::make_shared<State>())
{
}

ModelImport::~ModelImport()
{
    cancel();
    if (m_worker.joinable())
        m_worker.join();
}

void ModelImport::setOnProgress(ProgressHandler handler)
{
    m_state->onProgress = std::move(handler);
}

void ModelImport::setOnWaiting(WaitingHandler handler)
{
    m_state->onWaiting = std::move(handler);
}

void ModelImport::setOnFinish(FinishHandler handler)
{
    m_state->onFinish = std::move(handler);
}

std::string ModelImport::idFor(const std::variant<HubRepositoryId, std::filesystem::path>& source, ModelWeightType type)
{
    std::string base;
    if (const auto* repository = std::get_if<HubRepositoryId>(&source)) {
        base = repository->owner + "--" + repository->name;
    } else {
        std::error_code error;
        std::filesystem::path folder = std::filesystem::absolute(std::get<std::filesystem::path>(source), error);
        folder = folder.lexically_normal();
        // "dir/" names the folder dir.
        if (!folder.has_filename())
            folder = folder.parent_path();
        base = folder.filename().string();
    }
    return plainName(base) + "-" + std::string(weightTypeName(type));
}

bool keepsCheckpoints()
{
    return installed<SettingsStore>().boolean(kKeepCheckpointKey);
}

std::filesystem::path ModelImport::checkpointsFolder()
{
    return ModelStore::modelsFolder() / ".checkpoints";
}

std::filesystem::path ModelImport::modelPath() const
{
    return ModelStore::modelsFolder() / ("ggml-" + m_id + ".bin");
}

std::filesystem::path ModelImport::stagingPath() const
{
    return ModelStore::modelsFolder() / ".import" / ("ggml-" + m_id + ".bin");
}

void ModelImport::start()
{
    if (const auto* folder = std::get_if<std::filesystem::path>(&m_request.source)) {
        TovraLog::write("model: import — " + folder->string() + " (" + std::string(weightTypeName(m_request.weightType)) + ")");
        convert(*folder);
        return;
    }
    const HubRepositoryId& repository = std::get<HubRepositoryId>(m_request.source);
    TovraLog::write("model: import — " + repository.path() + "@" + repository.revision + " ("
        + std::string(weightTypeName(m_request.weightType)) + ")");
    m_download = std::make_unique<HubDownload>(m_makeTransfer, repository, checkpointsFolder(),
        [type = m_request.weightType](std::int64_t checkpointBytes) { return outputBytesFor(checkpointBytes, type); },
        m_request.hubBase);
    m_download->setOnProgress([state = m_state](std::int64_t received, std::int64_t total) {
        if (state->live && state->onProgress)
            state->onProgress(Stage::download, received, total);
    });
    m_download->setOnWaiting([state = m_state] {
        if (state->live && state->onWaiting)
            state->onWaiting();
    });
    m_download->setOnFinish([self = m_self.weak()](const std::variant<HubDownload::Result, HubError>& outcome) {
        ModelImport* import = self.get();
        if (!import)
            return;
        if (const auto* error = std::get_if<HubError>(&outcome)) {
            import->finish(error->message);
            return;
        }
        import->m_downloaded = std::get<HubDownload::Result>(outcome).folder;
        import->convert(import->m_downloaded);
    });
    m_download->start();
}

void ModelImport::cancel()
{
    if (!m_state->live)
        return;
    m_state->live = false;
    m_state->stopped = true;
    if (m_download)
        m_download->cancel();
    TovraLog::write("model: import bekor qilindi — " + m_id);
}

void ModelImport::convert(std::filesystem::path checkpoint)
{
    std::error_code error;
    std::filesystem::create_directories(stagingPath().parent_path(), error);
    ConversionRequest request { std::move(checkpoint), stagingPath(), m_request.weightType };
    m_worker = std::thread([self = m_self.weak(), state = m_state, request = std::move(request)] {
        const ConversionResult result = convertCheckpoint(request, [&state](std::int64_t done, std::int64_t total) {
            installed<MainLoop>().post([state, done, total] {
                if (state->live && state->onProgress)
                    state->onProgress(Stage::convert, done, total);
            });
            return !state->stopped.load();
        });
        std::optional<std::string> failure;
        if (result.failure) {
            failure = result.failure->message();
            // A cancel was logged when it was asked for.
            if (result.failure->kind != ConversionFailure::Kind::cancelled)
                TovraLog::write("model: o'girish XATO — " + result.failure->detail);
        } else {
            TovraLog::write("model: o'girildi (" + std::string(weightTypeName(result.weightType)) + ", "
                + std::to_string(result.bytesWritten) + " bayt)");
        }
        installed<MainLoop>().post([self, failure = std::move(failure)] {
            if (ModelImport* import = self.get(); import && import->m_state->live)
                import->converted(failure);
        });
    });
}

void ModelImport::converted(std::optional<std::string> failure)
{
    m_worker.join();
    if (failure) {
        finish(std::move(failure));
        return;
    }
    if (m_state->onProgress)
        m_state->onProgress(Stage::trial, 0, 1);
    m_trial(stagingPath(), [self = m_self.weak()](const TrialOutcome& outcome) {
        if (ModelImport* import = self.get(); import && import->m_state->live)
            import->tried(outcome);
    });
}

void ModelImport::tried(const TrialOutcome& outcome)
{
    if (outcome.failure) {
        finish(outcome.failure);
        return;
    }
    if (const std::string error = AtomicFile::replace(stagingPath(), modelPath()); !error.empty()) {
        finish(ModelTexts::writeFailure(error));
        return;
    }
    TovraLog::write("model: o'rnatildi → " + modelPath().string());
    ModelSpeed::remember(m_id, outcome.seconds);
    if (!m_downloaded.empty() && !m_request.keepCheckpoint) {
        std::error_code error;
        std::filesystem::remove_all(m_downloaded, error);
    }
    finish(std::nullopt);
}

void ModelImport::finish(std::optional<std::string> failure)
{
    std::error_code error;
    if (failure) {
        std::filesystem::remove(stagingPath(), error);
        TovraLog::write("model: import XATO — " + *failure);
    }
    // Only when empty: another import may be converting beside this one.
    std::filesystem::remove(stagingPath().parent_path(), error);
    m_state->live = false;
    if (m_state->onFinish)
        m_state->onFinish(failure);
}

} // namespace talqo
