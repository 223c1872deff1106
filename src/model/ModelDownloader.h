#pragma once

#include "platform/HttpTransfer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace talqo {

// Fetches the model file with one GET, appending the body to a partial file
// that takes the final name only once it holds the expected size. An
// interrupted or cancelled attempt keeps the partial file, and the next
// downloader resumes from its end with a byte-range request. One object
// serves one attempt; its callbacks run on the main loop.
class ModelDownloader {
public:
    // The downloader's own failures, with their user-facing descriptions.
    struct Failure {
        enum class Kind { http, shortFile, write };

        static Failure http(int statusCode);
        static Failure shortFile(std::int64_t present, std::int64_t expected);
        static Failure write(std::string detail);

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

        // The model store's address, partial file, final file and size.
        static Target model();
    };

    using ProgressHandler = std::function<void(std::int64_t received, std::int64_t total, double speed)>;
    // Receives no error on success.
    using FinishHandler = std::function<void(const std::optional<Error>& error)>;

    explicit ModelDownloader(std::unique_ptr<HttpTransfer> transfer, Target target = Target::model());
    // Stops a running transfer without an outcome.
    ~ModelDownloader();
    ModelDownloader(const ModelDownloader&) = delete;
    ModelDownloader& operator=(const ModelDownloader&) = delete;

    // Set on the main thread before start().
    void setOnProgress(ProgressHandler handler);
    void setOnFinish(FinishHandler handler);

    // Begins the attempt; a failure before the transfer arrives through onFinish. Main thread, once.
    void start();
    // Stops the attempt and keeps every byte written; no outcome follows. Main thread.
    void cancel();

private:
    class Session;

    std::shared_ptr<Session> m_session;
    std::unique_ptr<HttpTransfer> m_transfer;
};

} // namespace talqo
