#pragma once

#include "model/Digest.h"
#include "model/FileCloser.h"
#include "model/ModelDownloader.h"
#include "platform/HttpTransfer.h"
#include "platform/MainLoop.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace talqo {

// One download attempt's state and its rules for the transfer's events. The
// transfer's thread and the main thread's cancel() meet under one lock, so no
// chunk is written once cancel() has closed the file. Outcomes and progress
// reach the handlers on the main loop, never after cancel().
class DownloadSession final : public HttpTransferDelegate, public std::enable_shared_from_this<DownloadSession> {
public:
    explicit DownloadSession(ModelDownloader::Target target);

    const ModelDownloader::Target& target() const { return m_target; }
    void setOnProgress(ModelDownloader::ProgressHandler handler) { m_onProgress = std::move(handler); }
    void setOnWaiting(ModelDownloader::WaitingHandler handler) { m_onWaiting = std::move(handler); }
    void setOnFinish(ModelDownloader::FinishHandler handler) { m_onFinish = std::move(handler); }
    // What the downloader does on the main thread when the server sent the wrong range.
    void setOnRestart(std::function<void()> handler) { m_onRestart = std::move(handler); }

    // Takes the partial file, opened for appending, whose first offset bytes are already there.
    void begin(File file, std::int64_t offset);
    // Adds the first bytes of the partial file to the digest before the transfer appends to it.
    // Off the main thread; false when the file cannot be read or cancel() came first.
    bool hashExisting(std::int64_t bytes);

    void cancel();
    bool isCancelled() const;

    TransferDisposition response(const HttpResponse& response) override;
    TransferDisposition data(std::string_view chunk) override;
    void waitingForNetwork() override;
    void complete(const std::optional<TransferError>& error) override;

    // Delivers the outcome on the main loop, once, and never after cancel().
    void finish(std::optional<ModelDownloader::Error> error);

private:
    // Takes the whole file's size from the server when the target does not know it. Under the lock.
    void learnSize(const HttpResponse& response);
    // Gives the finished partial file the final name if it is the whole model.
    void settle();
    // The file that arrived is not the model: it goes, so that a retry starts afresh.
    void refuse(const std::string& reason);
    // Cuts the partial file to nothing; the appending stream then writes at 0. Under the lock.
    bool emptyPartial();
    TransferDisposition refuseWrite();

    void deliverProgress(std::int64_t received, std::int64_t total, double speed);
    void deliverFinish(const std::optional<ModelDownloader::Error>& error);

    const ModelDownloader::Target m_target;

    mutable std::mutex m_mutex;
    File m_handle;
    std::int64_t m_received = 0;
    std::int64_t m_total = 0;
    MainLoop::Clock::time_point m_lastTick;
    std::int64_t m_lastBytes = 0;
    double m_speed = 0;
    Digest m_hash;
    // The size the whole file must have: the target's, or the server's when the target has none; 0 unknown.
    std::int64_t m_expected = 0;
    bool m_cancelled = false;
    // The server answered with another range than the one asked for: start again from zero.
    bool m_wrongRange = false;
    bool m_restarted = false;
    // Why the bytes that arrived cannot be the model; empty while they can.
    std::string m_refusal;

    // Main thread only.
    ModelDownloader::ProgressHandler m_onProgress;
    ModelDownloader::WaitingHandler m_onWaiting;
    ModelDownloader::FinishHandler m_onFinish;
    std::function<void()> m_onRestart;
};

} // namespace talqo
