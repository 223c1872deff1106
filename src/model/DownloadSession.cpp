#include "model/DownloadSession.h"

#include "core/TovraLog.h"
#include "model/DownloadFinish.h"
#include "platform/Installed.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace talqo {
namespace {

using Failure = ModelDownloader::Failure;

constexpr double kProgressInterval = 0.4;
constexpr std::size_t kHashBlock = 1 << 20;

} // namespace

DownloadSession::DownloadSession(ModelDownloader::Target target)
    : m_target(std::move(target))
    , m_total(m_target.expectedBytes)
    , m_lastTick(installed<MainLoop>().now())
    , m_hash(m_target.digestAlgorithm)
    , m_expected(m_target.expectedBytes)
{
}

void DownloadSession::begin(File file, std::int64_t offset)
{
    std::lock_guard lock(m_mutex);
    m_handle = std::move(file);
    m_received = offset;
    m_lastBytes = offset;
    m_lastTick = installed<MainLoop>().now();
    m_wrongRange = false;
    m_hash.reset();
}

bool DownloadSession::hashExisting(std::int64_t bytes)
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

void DownloadSession::cancel()
{
    std::lock_guard lock(m_mutex);
    m_cancelled = true;
    m_handle.reset();
}

bool DownloadSession::isCancelled() const
{
    std::lock_guard lock(m_mutex);
    return m_cancelled;
}

TransferDisposition DownloadSession::response(const HttpResponse& response)
{
    std::lock_guard lock(m_mutex);
    if (m_cancelled)
        return TransferDisposition::cancel;
    const bool wholeFile = response.status == 200;
    const bool rightRange = response.status == 206 && response.rangeStart == m_received;
    // Without a size of its own the partial file may already be whole, or longer than the file now is.
    const bool pastTheEnd = response.status == 416 && m_target.expectedBytes == 0 && m_received > 0;
    if ((response.status == 206 && !rightRange) || pastTheEnd) {
        // Bytes from elsewhere in the file would corrupt it: ask again for all of it, once.
        if (m_restarted) {
            finish(Failure::http(response.status));
            return TransferDisposition::cancel;
        }
        TovraLog::write(pastTheEnd ? "model: yarim fayl serverdagi fayldan qisqa emas — noldan boshlanadi"
                                   : "model: server boshqa bayt oralig'ini yubordi — noldan boshlanadi");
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
    learnSize(response);
    if (response.contentLength > 0)
        m_total = m_received + response.contentLength;
    return TransferDisposition::proceed;
}

void DownloadSession::learnSize(const HttpResponse& response)
{
    if (m_target.expectedBytes > 0)
        return;
    if (response.status == 206 && response.rangeTotal)
        m_expected = *response.rangeTotal;
    else if (response.status == 200 && response.contentLength > 0)
        m_expected = response.contentLength;
    else
        m_expected = 0;
}

TransferDisposition DownloadSession::data(std::string_view chunk)
{
    std::lock_guard lock(m_mutex);
    if (m_cancelled)
        return TransferDisposition::cancel;
    // Past the expected size nothing can become the model: stop before the disk fills.
    if (m_expected > 0 && m_received + static_cast<std::int64_t>(chunk.size()) > m_expected) {
        m_refusal = "kutilganidan ko'p bayt";
        return TransferDisposition::cancel;
    }
    if (m_handle && std::fwrite(chunk.data(), 1, chunk.size(), m_handle.get()) != chunk.size()) {
        finish(Failure::write(std::generic_category().message(errno)));
        return TransferDisposition::cancel;
    }
    if (!m_target.digest.empty())
        m_hash.add(chunk);
    m_received += static_cast<std::int64_t>(chunk.size());

    const MainLoop::Clock::time_point now = installed<MainLoop>().now();
    const double elapsed = std::chrono::duration<double>(now - m_lastTick).count();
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

void DownloadSession::waitingForNetwork()
{
    installed<MainLoop>().post([weak = weak_from_this()] {
        if (const auto self = weak.lock(); self && !self->isCancelled() && self->m_onWaiting)
            self->m_onWaiting();
    });
}

void DownloadSession::complete(const std::optional<TransferError>& error)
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

void DownloadSession::finish(std::optional<ModelDownloader::Error> error)
{
    installed<MainLoop>().post([weak = weak_from_this(), error = std::move(error)] {
        if (const auto self = weak.lock())
            self->deliverFinish(error);
    });
}

void DownloadSession::settle()
{
    std::optional<std::string> digest;
    ModelDownloader::Target target = m_target;
    {
        std::lock_guard lock(m_mutex);
        if (!m_target.digest.empty())
            digest = m_hash.hex();
        target.expectedBytes = m_expected;
    }
    const DownloadFinish::Outcome outcome = DownloadFinish::settle(target, digest);
    if (const auto* done = std::get_if<DownloadFinish::Installed>(&outcome)) {
        TovraLog::write(
            "model: yuklab olindi (" + std::to_string(done->bytes) + " bayt) → " + m_target.finalPath.string());
        finish(std::nullopt);
    } else if (const auto* refused = std::get_if<DownloadFinish::Refused>(&outcome)) {
        refuse(refused->reason);
    } else {
        finish(std::get<Failure>(outcome));
    }
}

void DownloadSession::refuse(const std::string& reason)
{
    std::error_code ignored;
    std::filesystem::remove(m_target.partPath, ignored);
    TovraLog::write("model: XATO — yuklangan fayl rad etildi (" + reason + "), qayta urinish noldan boshlanadi");
    finish(Failure::damaged());
}

bool DownloadSession::emptyPartial()
{
    if (m_handle && ::ftruncate(::fileno(m_handle.get()), 0) != 0)
        return false;
    m_received = 0;
    m_lastBytes = 0;
    m_hash.reset();
    return true;
}

TransferDisposition DownloadSession::refuseWrite()
{
    finish(Failure::write(std::generic_category().message(errno)));
    return TransferDisposition::cancel;
}

void DownloadSession::deliverProgress(std::int64_t received, std::int64_t total, double speed)
{
    if (!isCancelled() && m_onProgress)
        m_onProgress(received, total, speed);
}

void DownloadSession::deliverFinish(const std::optional<ModelDownloader::Error>& error)
{
    ModelDownloader::FinishHandler handler = std::move(m_onFinish);
    m_onFinish = nullptr;
    if (!isCancelled() && handler)
        handler(error);
}

} // namespace talqo
