#pragma once

#include "platform/HttpTransfer.h"

#include <curl/curl.h>

#include <atomic>
#include <thread>

namespace talqo {

// The transfer on libcurl, driven on a worker thread of its own. HTTPS only,
// redirects included, with the server's certificate always verified. While
// names do not resolve or no route leads out, it tries again every two seconds.
class CurlHttpTransfer final : public HttpTransfer {
public:
    // caFile: the only certificate authorities trusted; empty for the system's.
    explicit CurlHttpTransfer(std::string caFile = configuredCaFile());
    ~CurlHttpTransfer() override;

    void start(HttpRequest request, std::shared_ptr<HttpTransferDelegate> delegate) override;
    void cancel() override;

    // The authorities fixed when the application was built; empty for the system's.
    static std::string configuredCaFile();

private:
    struct MultiDeleter {
        void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
    };
    struct Run;

    void run(const HttpRequest& request, HttpTransferDelegate& delegate);
    static std::size_t receive(char* bytes, std::size_t size, std::size_t count, void* run);

    std::string m_caFile;
    std::unique_ptr<CURLM, MultiDeleter> m_multi;
    std::atomic<bool> m_cancelled { false };
    std::thread m_thread;
};

} // namespace talqo
