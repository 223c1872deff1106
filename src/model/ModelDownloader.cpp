#include "model/ModelDownloader.h"

#include "core/TovraLog.h"
#include "model/ModelStore.h"
#include "platform/Installed.h"
#include "platform/MainLoop.h"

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

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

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
    return Target { ModelStore::url(), ModelStore::partURL(), ModelStore::downloadedURL(), ModelStore::expectedBytes };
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
    void setOnFinish(FinishHandler handler) { m_onFinish = std::move(handler); }

    void begin(File file, std::int64_t offset)
    {
        std::lock_guard lock(m_mutex);
        m_handle = std::move(file);
        m_received = offset;
        m_lastBytes = offset;
        m_lastTick = installed<MainLoop>().now();
    }

    void cancel()
    {
        std::lock_guard lock(m_mutex);
        m_cancelled = true;
        m_handle.reset();
    }

    TransferDisposition response(int status, std::int64_t contentLength) override
    {
        std::lock_guard lock(m_mutex);
        if (m_cancelled)
            return TransferDisposition::cancel;
        if (status == 200 && m_received > 0) {
            TovraLog::write("model: server Range'ni qo'llamadi — noldan boshlanadi");
            // The partial file is opened for appending, so the next write lands at 0.
            if (m_handle) [[maybe_unused]]
                const int ignored = ::ftruncate(::fileno(m_handle.get()), 0);
            m_received = 0;
            m_lastBytes = 0;
        } else if (status != 200 && status != 206) {
            finish(Failure::http(status));
            return TransferDisposition::cancel;
        }
        if (contentLength > 0)
            m_total = m_received + contentLength;
        return TransferDisposition::proceed;
    }

    TransferDisposition data(std::string_view chunk) override
    {
        std::lock_guard lock(m_mutex);
        if (m_cancelled)
            return TransferDisposition::cancel;
        if (m_handle && std::fwrite(chunk.data(), 1, chunk.size(), m_handle.get()) != chunk.size()) {
            finish(Failure::write(std::generic_category().message(errno)));
            return TransferDisposition::cancel;
        }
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

    void complete(const std::optional<TransferError>& error) override
    {
        File handle;
        bool cancelled = false;
        {
            std::lock_guard lock(m_mutex);
            handle = std::move(m_handle);
            cancelled = m_cancelled;
        }
        // The file may take the final name next: its bytes, the buffered ones
        // included, must be on disk before a rename can reach the disk, or a power
        // cut could leave a hollow model there.
        if (handle && !error && !cancelled
            && (std::fflush(handle.get()) != 0 || ::fsync(::fileno(handle.get())) != 0)) {
            const int failure = errno;
            handle.reset();
            finish(Failure::write(std::generic_category().message(failure)));
            return;
        }
        handle.reset();
        // A cancelled end follows cancel(), a refused response or a failed write,
        // each of which has already said all there is to say.
        if (cancelled || (error && error->cancelled))
            return;
        if (error) {
            TovraLog::write("model: tarmoq xatosi — " + error->description);
            finish(*error);
            return;
        }
        const std::int64_t size = fileSize(m_target.partPath).value_or(0);
        if (size < m_target.expectedBytes) {
            finish(Failure::shortFile(size, m_target.expectedBytes));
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

    // Delivers the outcome on the main loop, once, and never after cancel().
    void finish(std::optional<Error> error)
    {
        installed<MainLoop>().post([weak = weak_from_this(), error = std::move(error)] {
            if (const auto self = weak.lock())
                self->deliverFinish(error);
        });
    }

private:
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

    bool isCancelled() const
    {
        std::lock_guard lock(m_mutex);
        return m_cancelled;
    }

    const Target m_target;

    mutable std::mutex m_mutex;
    File m_handle;
    std::int64_t m_received = 0;
    std::int64_t m_total = 0;
    MainLoop::Clock::time_point m_lastTick;
    std::int64_t m_lastBytes = 0;
    double m_speed = 0;
    bool m_cancelled = false;

    // Main thread only.
    ProgressHandler m_onProgress;
    FinishHandler m_onFinish;
};

ModelDownloader::ModelDownloader(std::unique_ptr<HttpTransfer> transfer, Target target)
    : m_session(std::make_shared<Session>(std::move(target)))
    , m_transfer(std::move(transfer))
{
}

ModelDownloader::~ModelDownloader() = default;

void ModelDownloader::setOnProgress(ProgressHandler handler)
{
    m_session->setOnProgress(std::move(handler));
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

    // Unbuffered appends: every chunk is on disk when fwrite returns, and a cut to 0 restarts at 0.
    File file(std::fopen(target.partPath.c_str(), "abe"));
    if (!file) {
        m_session->finish(Failure::write("'" + target.partPath.filename().string() + "' ochilmadi"));
        return;
    }
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    m_session->begin(std::move(file), offset);

    HttpRequest request;
    request.url = target.url;
    request.idleTimeout = kIdleTimeout;
    request.totalTimeout = kTotalTimeout;
    if (offset > 0) {
        request.headers.emplace_back("Range", "bytes=" + std::to_string(offset) + "-");
        TovraLog::write("model: " + std::to_string(offset) + " baytdan davom ettirilmoqda");
    } else {
        TovraLog::write("model: yuklab olish boshlandi");
    }
    m_transfer->start(std::move(request), m_session);
}

void ModelDownloader::cancel()
{
    m_transfer->cancel();
    m_session->cancel();
    TovraLog::write("model: yuklab olish bekor qilindi (yarim fayl saqlanib qoldi)");
}

} // namespace talqo
