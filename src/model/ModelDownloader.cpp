#include "model/ModelDownloader.h"

#include "core/TovraLog.h"
#include "model/DownloadSession.h"
#include "model/FileCloser.h"
#include "model/ModelStore.h"
#include "model/ModelTexts.h"
#include "platform/DiskSpace.h"
#include "platform/Installed.h"
#include "platform/MainLoop.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace talqo {
namespace {

constexpr std::chrono::seconds kIdleTimeout { 60 };
constexpr std::chrono::seconds kTotalTimeout { 4 * 60 * 60 };
// Room left over beside the model: a published size is rounded, and a full disk breaks everything else.
constexpr std::int64_t kSpareBytes = std::int64_t { 64 } << 20;

std::optional<std::int64_t> fileSize(const std::filesystem::path& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    return static_cast<std::int64_t>(size);
}

} // namespace

ModelDownloader::Failure ModelDownloader::Failure::http(int statusCode)
{
    Failure failure;
    failure.kind = Kind::http;
    failure.statusCode = statusCode;
    return failure;
}

ModelDownloader::Failure ModelDownloader::Failure::shortFile(std::int64_t present, std::int64_t expected)
{
    Failure failure;
    failure.kind = Kind::shortFile;
    failure.present = present;
    failure.expected = expected;
    return failure;
}

ModelDownloader::Failure ModelDownloader::Failure::damaged()
{
    Failure failure;
    failure.kind = Kind::damaged;
    return failure;
}

ModelDownloader::Failure ModelDownloader::Failure::write(std::string detail)
{
    Failure failure;
    failure.kind = Kind::write;
    failure.detail = std::move(detail);
    return failure;
}

ModelDownloader::Failure ModelDownloader::Failure::noSpace(std::int64_t available, std::int64_t needed)
{
    Failure failure;
    failure.kind = Kind::noSpace;
    failure.present = available;
    failure.expected = needed;
    return failure;
}

ModelDownloader::Failure ModelDownloader::Failure::unchecked()
{
    Failure failure;
    failure.kind = Kind::unchecked;
    return failure;
}

std::string ModelDownloader::Failure::description() const
{
    switch (kind) {
    case Kind::http:
        return ModelTexts::serverFailure(statusCode);
    case Kind::shortFile:
        return ModelTexts::shortFile(present, expected);
    case Kind::damaged:
        return ModelTexts::damaged();
    case Kind::unchecked:
        return ModelTexts::unchecked();
    case Kind::noSpace:
        return ModelTexts::noSpace(present, expected);
    case Kind::write:
        break;
    }
    return ModelTexts::writeFailure(detail);
}

std::string ModelDownloader::description(const Error& error)
{
    if (const auto* failure = std::get_if<Failure>(&error))
        return failure->description();
    const auto& transfer = std::get<TransferError>(error);
    switch (transfer.refusal) {
    case TransferError::Refusal::insecureAddress:
        return ModelTexts::insecureAddress();
    case TransferError::Refusal::tooManyRedirects:
        return ModelTexts::tooManyRedirects();
    case TransferError::Refusal::none:
        break;
    }
    return transfer.description;
}

ModelDownloader::Target ModelDownloader::Target::model()
{
    return Target { ModelStore::url(), ModelStore::partPath(), ModelStore::downloadedPath(), ModelStore::expectedBytes,
        ModelStore::expectedSha256() };
}

ModelDownloader::Target ModelDownloader::Target::entry(const ModelEntry& entry)
{
    return Target { entry.url, ModelStore::partPathOf(entry), ModelStore::pathOf(entry), entry.exactBytes, entry.digest,
        entry.digestAlgorithm, entry.listedBytes };
}

ModelDownloader::ModelDownloader(HttpTransferFactory makeTransfer, Target target)
    : m_session(std::make_shared<DownloadSession>(std::move(target)))
    , m_makeTransfer(std::move(makeTransfer))
{
    m_session->setOnRestart([weak = m_self.weak()] {
        if (ModelDownloader* self = weak.get(); self && self->openPartial(0))
            self->beginTransfer(0);
    });
}

ModelDownloader::~ModelDownloader()
{
    m_self.reset();
    m_session->cancel();
    if (m_hashing.joinable())
        m_hashing.join();
    m_transfer.reset();
    m_session->setOnRestart(nullptr);
}

void ModelDownloader::setOnProgress(ProgressHandler handler)
{
    m_session->setOnProgress(std::move(handler));
}

void ModelDownloader::setOnWaiting(WaitingHandler handler)
{
    m_session->setOnWaiting(std::move(handler));
}

void ModelDownloader::setOnFinish(FinishHandler handler)
{
    m_session->setOnFinish(std::move(handler));
}

void ModelDownloader::start()
{
    const Target& target = m_session->target();
    std::error_code folderError;
    std::filesystem::create_directories(target.finalPath.parent_path(), folderError);
    if (folderError) {
        m_session->finish(Failure::write(folderError.message()));
        return;
    }

    // A partial file of full size is fetched again rather than trusted.
    std::int64_t offset = fileSize(target.partPath).value_or(0);
    if (offset < 1 || (target.expectedBytes > 0 && offset >= target.expectedBytes)) {
        std::error_code ignored;
        std::filesystem::remove(target.partPath, ignored);
        offset = 0;
    }
    if (!hasRoomFor(offset))
        return;
    if (!openPartial(offset))
        return;
    if (offset == 0 || target.digest.empty()) {
        beginTransfer(offset);
        return;
    }
    // Hundreds of megabytes to read: the main thread must not wait for them.
    m_hashing = std::thread([owner = m_self.weak(), session = m_session, offset] {
        const bool hashed = session->hashExisting(offset);
        installed<MainLoop>().post([owner, weak = std::weak_ptr(session), hashed, offset] {
            ModelDownloader* self = owner.get();
            const auto attempt = weak.lock();
            if (!self || !attempt || attempt->isCancelled())
                return;
            if (hashed)
                self->beginTransfer(offset);
            else
                attempt->finish(Failure::write("'" + attempt->target().partPath.filename().string() + "' o'qilmadi"));
        });
    });
}

bool ModelDownloader::hasRoomFor(std::int64_t offset)
{
    const Target& target = m_session->target();
    const std::int64_t whole = target.expectedBytes > 0 ? target.expectedBytes : target.listedBytes;
    if (whole <= 0)
        return true;
    const std::int64_t needed = std::max<std::int64_t>(whole - offset, 0) + kSpareBytes;
    const auto available = installed<DiskSpace>().availableBytes(target.finalPath.parent_path());
    if (!available || *available >= needed)
        return true;
    TovraLog::write("model: diskda joy yetarli emas (" + std::to_string(*available) + " bayt bo'sh, "
        + std::to_string(needed) + " kerak)");
    m_session->finish(Failure::noSpace(*available, needed));
    return false;
}

bool ModelDownloader::openPartial(std::int64_t offset)
{
    const Target& target = m_session->target();
    // Unbuffered appends: every chunk is on disk when fwrite returns, and a cut to 0 restarts at 0.
    File file(std::fopen(target.partPath.c_str(), "abe"));
    if (!file || std::setvbuf(file.get(), nullptr, _IONBF, 0) != 0) {
        m_session->finish(Failure::write("'" + target.partPath.filename().string() + "' ochilmadi"));
        return false;
    }
    m_session->begin(std::move(file), offset);
    return true;
}

void ModelDownloader::beginTransfer(std::int64_t offset)
{
    HttpRequest request;
    request.url = m_session->target().url;
    request.idleTimeout = kIdleTimeout;
    request.totalTimeout = kTotalTimeout;
    if (offset > 0) {
        request.headers.emplace_back("Range", "bytes=" + std::to_string(offset) + "-");
        TovraLog::write("model: " + std::to_string(offset) + " baytdan davom ettirilmoqda");
    } else {
        TovraLog::write("model: yuklab olish boshlandi");
    }
    // The transfer of a request that was refused for its range has ended; its thread is joined here.
    m_transfer = m_makeTransfer();
    m_transfer->start(std::move(request), m_session);
}

void ModelDownloader::cancel()
{
    if (m_transfer)
        m_transfer->cancel();
    m_session->cancel();
    TovraLog::write("model: yuklab olish bekor qilindi (yarim fayl saqlanib qoldi)");
}

} // namespace talqo
