#include "model/ModelDownloader.h"

#include "core/TovraLog.h"
#include "model/FileCloser.h"
#include "model/ModelFileCheck.h"
#include "model/ModelStore.h"
#include "model/Sha256.h"
#include "platform/Installed.h"
#include "platform/MainLoop.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <unistd.h>

namespace talqo {
namespace {

using std::chrono::duration;

constexpr double kProgressInterval = 0.4;
constexpr std::chrono::seconds kIdleTimeout { 60 };
constexpr std::chrono::seconds kTotalTimeout { 4 * 60 * 60 };

constexpr std::size_t kHashBlock = 1 << 20;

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

std::string ModelDownloader::Failure::description() const
{
    switch (kind) {
    case Kind::http:
        return "Server javob bermadi (kod " + std::to_string(statusCode)
            + "). Internetni tekshirib, qayta urinib ko'ring.";
    case Kind::shortFile:
        return "Fayl to'liq yuklanmadi (" + std::to_string(present) + " / " + std::to_string(expected)
            + " bayt). Qayta urinib ko'ring.";
    case Kind::damaged:
        return "Yuklab olingan fayl buzilgan, u o'chirildi. Qayta urinib ko'ring.";
    case Kind::write:
        break;
    }
    return "Faylga yozib bo'lmadi: " + detail + ". Diskda joy borligini tekshiring.";
}

std::string ModelDownloader::description(const Error& error)
{
    if (const auto* failure = std::get_if<Failure>(&error))
        return failure->description();
    return std::get<TransferError>(error).description;
}

ModelDownloader::Target ModelDownloader::Target::model()
{
    return Target { ModelStore::url(), ModelStore::partPath(), ModelStore::downloadedPath(), ModelStore::expectedBytes,
        ModelStore::expectedSha256() };
}

// The attempt's state and its rules for the transfer's events. The transfer's
// thread and the main thread's cancel() meet under one lock, so no chunk is
// written once cancel() has closed the file.
class ModelDownloader::Session final : public HttpTransferDelegate, public std::enable_shared_from_this<Session> {
public:
    explicit Session(Target target)
        : m_target(std::move(target))
        , m_total(m_target.expectedBytes)
        , m_lastTick(installed<MainLoop>().now())
    {
    }

    const Target& target() const { return m_target; }
    void setOnProgress(ProgressHandler handler) { m_onProgress = std::move(handler); }
    void setOnWaiting(WaitingHandler handler) { m_onWaiting = std::move(handler); }
    void setOnFinish(FinishHandler handler) { m_onFinish = std::move(handler); }
    // What the downloader does on the main thread when the server sent the wrong range.
    void setOnRestart(std::function<void()> handler) { m_onRestart = std::move(handler); }

    void begin(File file, std::int64_t offset)
    {
        std::lock_guard lock(m_mutex);
        m_handle = std::move(file);
        m_received = offset;
        m_lastBytes = offset;
        m_lastTick = installed<MainLoop>().now();
        m_wrongRange = false;
        m_hash.reset();
    }

    // Adds the first bytes of the partial file to the digest before the transfer appends to it.
    // Off the main thread; false when the file cannot be read or cancel() came first.
    bool hashExisting(std::int64_t bytes)
    {
        File file(std::fopen(m_target.partPath.c_str(), "rbe"));
        std::string block(kHashBlock, '\0');
        while (file && bytes > 0 && !isCancelled()) {
            const auto want = static_cast<std::size_t>(std::min<std::int64_t>(bytes, kHashBlock));
            if (std::fread(block.data(), 1, want, file.get()) != want)
                return false;
            std::lock_guard lock(m_mutex);
            m_hash.add(std::string_view(block.data(), want));
            bytes -= static_cast<std::int64_t>(want);
        }
        return file && bytes == 0;
    }

    void cancel()
    {
        std::lock_guard lock(m_mutex);
        m_cancelled = true;
        m_handle.reset();
    }

    bool isCancelled() const
    {
        std::lock_guard lock(m_mutex);
        return m_cancelled;
    }

    TransferDisposition response(const HttpResponse& response) override
    {
        std::lock_guard lock(m_mutex);
        if (m_cancelled)
            return TransferDisposition::cancel;
        const bool wholeFile = response.status == 200;
        const bool rightRange = response.status == 206 && response.rangeStart == m_received;
        if (response.status == 206 && !rightRange) {
            // Bytes from elsewhere in the file would corrupt it: ask again for all of it, once.
            if (m_restarted) {
                finish(Failure::http(response.status));
                return TransferDisposition::cancel;
            }
            TovraLog::write("model: server boshqa bayt oralig'ini yubordi — noldan boshlanadi");
            if (!emptyPartial())
                return refuseWrite();
            m_wrongRange = true;
            m_restarted = true;
            return TransferDisposition::cancel;
        }
        if (wholeFile && m_received > 0) {
            TovraLog::write("model: server Range'ni qo'llamadi — noldan boshlanadi");
            if (!emptyPartial())
                return refuseWrite();
        } else if (!wholeFile && !rightRange) {
            finish(Failure::http(response.status));
            return TransferDisposition::cancel;
        }
        if (response.contentLength > 0)
            m_total = m_received + response.contentLength;
        return TransferDisposition::proceed;
    }

    TransferDisposition data(std::string_view chunk) override
    {
        std::lock_guard lock(m_mutex);
        if (m_cancelled)
            return TransferDisposition::cancel;
        // Past the expected size nothing can become the model: stop before the disk fills.
        if (m_received + static_cast<std::int64_t>(chunk.size()) > m_target.expectedBytes) {
            m_refusal = "kutilganidan ko'p bayt";
            return TransferDisposition::cancel;
        }
        if (m_handle && std::fwrite(chunk.data(), 1, chunk.size(), m_handle.get()) != chunk.size()) {
            finish(Failure::write(std::generic_category().message(errno)));
            return TransferDisposition::cancel;
        }
        if (!m_target.sha256.empty())
            m_hash.add(chunk);
        m_received += static_cast<std::int64_t>(chunk.size());

        const MainLoop::Clock::time_point now = installed<MainLoop>().now();
        const double elapsed = duration<double>(now - m_lastTick).count();
        if (elapsed < kProgressInterval)
            return TransferDisposition::proceed;
        m_speed = static_cast<double>(m_received - m_lastBytes) / elapsed;
        m_lastTick = now;
        m_lastBytes = m_received;
        installed<MainLoop>().post([weak = weak_from_this(), received = m_received, total = m_total, speed = m_speed] {
            if (const auto self = weak.lock())
                self->deliverProgress(received, total, speed);
        });
        return TransferDisposition::proceed;
    }

    void waitingForNetwork() override
    {
        installed<MainLoop>().post([weak = weak_from_this()] {
            if (const auto self = weak.lock(); self && !self->isCancelled() && self->m_onWaiting)
                self->m_onWaiting();
        });
    }

    void complete(const std::optional<TransferError>& error) override
    {
        File handle;
        bool cancelled = false;
        bool wrongRange = false;
        std::string refusal;
        {
            std::lock_guard lock(m_mutex);
            handle = std::move(m_handle);
            cancelled = m_cancelled;
            wrongRange = m_wrongRange;
            refusal = m_refusal;
        }
        // The file may take the final name next: its bytes (the stream is unbuffered)
        // must be on disk before a rename can reach the disk, or a power cut could
        // leave a hollow model there.
        const bool whole = !error && !cancelled;
        if (handle && whole && ::fsync(::fileno(handle.get())) != 0) {
            const int failure = errno;
            handle.reset();
            finish(Failure::write(std::generic_category().message(failure)));
            return;
        }
        handle.reset();
        if (cancelled)
            return;
        if (wrongRange) {
            installed<MainLoop>().post([weak = weak_from_this()] {
                if (const auto self = weak.lock(); self && !self->isCancelled() && self->m_onRestart)
                    self->m_onRestart();
            });
            return;
        }
        if (!refusal.empty()) {
            refuse(refusal);
            return;
        }
        // A refused response or a failed write has already said all there is to say.
        if (error && error->cancelled)
            return;
        if (error) {
            TovraLog::write("model: tarmoq xatosi — " + error->description);
            finish(*error);
            return;
        }
        settle();
    }

    // Delivers the outcome on the main loop, once, and never after cancel().
    void finish(std::optional<Error> error)
    {
        installed<MainLoop>().post([weak = weak_from_this(), error = std::move(error)] {
            if (const auto self = weak.lock())
                self->deliverFinish(error);
        });
    }

private:
    // Gives the finished partial file the final name if it is the whole model.
    void settle()
    {
        const std::int64_t size = fileSize(m_target.partPath).value_or(0);
        if (size < m_target.expectedBytes) {
            finish(Failure::shortFile(size, m_target.expectedBytes));
            return;
        }
        if (size > m_target.expectedBytes) {
            refuse("kutilganidan ko'p bayt");
            return;
        }
        if (const std::string digest = digestHex(); digest != m_target.sha256) {
            refuse("SHA-256 " + digest + " mos emas");
            return;
        }
        if (!isCompleteModelFile(m_target.partPath.c_str())) {
            refuse("model fayli tuzilishi noto'g'ri");
            return;
        }
        std::error_code ignored;
        std::filesystem::remove(m_target.finalPath, ignored);
        std::error_code moveError;
        std::filesystem::rename(m_target.partPath, m_target.finalPath, moveError);
        if (moveError) {
            finish(Failure::write(moveError.message()));
            return;
        }
        TovraLog::write("model: yuklab olindi (" + std::to_string(size) + " bayt) → " + m_target.finalPath.string());
        finish(std::nullopt);
    }

    // The file that arrived is not the model: it goes, so that a retry starts afresh.
    void refuse(const std::string& reason)
    {
        std::error_code ignored;
        std::filesystem::remove(m_target.partPath, ignored);
        TovraLog::write("model: XATO — yuklangan fayl rad etildi (" + reason + "), qayta urinish noldan boshlanadi");
        finish(Failure::damaged());
    }

    std::string digestHex() const
    {
        if (m_target.sha256.empty())
            return {};
        std::lock_guard lock(m_mutex);
        return m_hash.hex();
    }

    // Cuts the partial file to nothing; the appending stream then writes at 0. Under the lock.
    bool emptyPartial()
    {
        if (m_handle && ::ftruncate(::fileno(m_handle.get()), 0) != 0)
            return false;
        m_received = 0;
        m_lastBytes = 0;
        m_hash.reset();
        return true;
    }

    TransferDisposition refuseWrite()
    {
        finish(Failure::write(std::generic_category().message(errno)));
        return TransferDisposition::cancel;
    }

    void deliverProgress(std::int64_t received, std::int64_t total, double speed)
    {
        if (!isCancelled() && m_onProgress)
            m_onProgress(received, total, speed);
    }

    void deliverFinish(const std::optional<Error>& error)
    {
        FinishHandler handler = std::move(m_onFinish);
        m_onFinish = nullptr;
        if (!isCancelled() && handler)
            handler(error);
    }

    const Target m_target;

    mutable std::mutex m_mutex;
    File m_handle;
    std::int64_t m_received = 0;
    std::int64_t m_total = 0;
    MainLoop::Clock::time_point m_lastTick;
    std::int64_t m_lastBytes = 0;
    double m_speed = 0;
    Sha256 m_hash;
    bool m_cancelled = false;
    // The server answered with another range than the one asked for: start again from zero.
    bool m_wrongRange = false;
    bool m_restarted = false;
    // Why the bytes that arrived cannot be the model; empty while they can.
    std::string m_refusal;

    // Main thread only.
    ProgressHandler m_onProgress;
    WaitingHandler m_onWaiting;
    FinishHandler m_onFinish;
    std::function<void()> m_onRestart;
};

ModelDownloader::ModelDownloader(HttpTransferFactory makeTransfer, Target target)
    : m_session(std::make_shared<Session>(std::move(target)))
    , m_makeTransfer(std::move(makeTransfer))
{
    m_session->setOnRestart([this] {
        if (openPartial(0))
            beginTransfer(0);
    });
}

ModelDownloader::~ModelDownloader()
{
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
    if (offset < 1 || offset >= target.expectedBytes) {
        std::error_code ignored;
        std::filesystem::remove(target.partPath, ignored);
        offset = 0;
    }
    if (!openPartial(offset))
        return;
    if (offset == 0 || target.sha256.empty()) {
        beginTransfer(offset);
        return;
    }
    // Hundreds of megabytes to read: the main thread must not wait for them.
    m_hashing = std::thread([this, session = m_session, offset] {
        const bool hashed = session->hashExisting(offset);
        installed<MainLoop>().post([this, weak = std::weak_ptr(session), hashed, offset] {
            const auto self = weak.lock();
            if (!self || self->isCancelled())
                return;
            if (hashed)
                beginTransfer(offset);
            else
                self->finish(Failure::write("'" + self->target().partPath.filename().string() + "' o'qilmadi"));
        });
    });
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
