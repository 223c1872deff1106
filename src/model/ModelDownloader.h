#pragma once

#include "core/SelfToken.h"
#include "platform/HttpTransfer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>

namespace talqo {

class DownloadSession;

// Fetches the model file with one GET, appending the body to a partial file
// that takes the final name only once it holds exactly the expected size,
// passes the model file check and, when a digest is set, has that SHA-256.
// An interrupted or cancelled attempt keeps the partial file, and the next
// downloader resumes from its end with a byte-range request; a refused file
// is removed. One object serves one attempt; its callbacks run on the main loop.
class ModelDownloader {
public:
    // The downloader's own failures, with their user-facing descriptions.
    struct Failure {
        enum class Kind { http, shortFile, write, damaged, unchecked };

        static Failure http(int statusCode);
        static Failure shortFile(std::int64_t present, std::int64_t expected);
        static Failure write(std::string detail);
        // The whole file arrived but is not the model: refused and removed.
        static Failure damaged();
        // The whole file arrived but its digest could not be computed: kept, not trusted.
        static Failure unchecked();

        std::string description() const;

        Kind kind = Kind::write;
        int statusCode = 0;
        std::int64_t present = 0;
        std::int64_t expected = 0;
        std::string detail;
    };

    // One of the downloader's failures, or the transfer's own network error.
    using Error = std::variant<Failure, TransferError>;
    static std::string description(const Error& error);

    // What is fetched and where it goes.
    struct Target {
        std::string url;
        std::filesystem::path partPath;
        std::filesystem::path finalPath;
        std::int64_t expectedBytes = 0;
        // SHA-256 in lower-case hex that the whole file must have; empty for none.
        std::string sha256;

        // The model store's address, partial file, final file, size and digest.
        static Target model();
    };

    using ProgressHandler = std::function<void(std::int64_t received, std::int64_t total, double speed)>;
    // The machine has no network; the attempt goes on once it is back.
    using WaitingHandler = std::function<void()>;
    // Receives no error on success.
    using FinishHandler = std::function<void(const std::optional<Error>& error)>;

    // makeTransfer gives the transfer of the request, and of the one request
    // that starts again from zero when a server answers with the wrong range.
    explicit ModelDownloader(HttpTransferFactory makeTransfer, Target target = Target::model());
    // Stops a running transfer without an outcome.
    ~ModelDownloader();
    ModelDownloader(const ModelDownloader&) = delete;
    ModelDownloader& operator=(const ModelDownloader&) = delete;

    // Set on the main thread before start().
    void setOnProgress(ProgressHandler handler);
    void setOnWaiting(WaitingHandler handler);
    void setOnFinish(FinishHandler handler);

    // Begins the attempt; a failure before the transfer arrives through onFinish. Main thread, once.
    void start();
    // Stops the attempt and keeps every byte written; no outcome follows. Main thread.
    void cancel();

private:
    // Opens the partial file for appending at offset; false after reporting the failure.
    bool openPartial(std::int64_t offset);
    void beginTransfer(std::int64_t offset);

    std::shared_ptr<DownloadSession> m_session;
    HttpTransferFactory m_makeTransfer;
    std::unique_ptr<HttpTransfer> m_transfer;
    // Hashes the bytes a resumed attempt starts from, away from the main thread.
    std::thread m_hashing;
    // Ends the answers of the restart and hashing callbacks when the downloader goes.
    SelfToken<ModelDownloader> m_self { this };
};

} // namespace talqo
