/*
 * Runs one HTTPS request on a worker thread and reports to a delegate. start() launches run(),
 * which configures a curl easy handle and drives it through the multi handle; curl passes body
 * bytes to receive(), which announces the response once and then forwards the data. An attempt
 * that finds no network is repeated until the total timeout. cancel() sets an atomic flag and
 * wakes the worker, and run() finishes with one complete() call on that thread. Call start() once
 * per object, since assigning to a joinable std::thread terminates the program.
 */
#include "platform/linux/CurlHttpTransfer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace talqo {
namespace {

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using List = std::unique_ptr<curl_slist, ListDeleter>;

void initialiseCurlOnce()
{
    // The static local is initialised once even if several threads construct transfers together.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    (void)result;
}

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kNetworkRetry { 2000 };

// Whether an attempt failed because the machine has no network: its name
// server is out of reach or no route leads out. Such a transfer waits for
// the network; a server that refuses or fails is an error at once.
bool isNetworkMissing(CURLcode result, CURL* easy)
{
    if (result == CURLE_COULDNT_RESOLVE_HOST || result == CURLE_COULDNT_RESOLVE_PROXY)
        return true;
    long osError = 0;
    // A refused connection gives CURLE_COULDNT_CONNECT too, so the system error decides:
    // ENETUNREACH means wait, ECONNREFUSED means fail.
    if (result != CURLE_COULDNT_CONNECT || curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osError) != CURLE_OK)
        return false;
    return osError == ENETUNREACH || osError == ENETDOWN;
}

TransferError cancelledError()
{
    return TransferError { true, CURLE_ABORTED_BY_CALLBACK, "cancelled" };
}

} // namespace

// What the callbacks of one transfer share.
struct CurlHttpTransfer::Run {
    CurlHttpTransfer& transfer;
    HttpTransferDelegate& delegate;
    CURL* easy;
    bool responded = false;
    bool stopped = false;

    // Marks the response as reported before calling the delegate, so it is announced once. The
    // length stays -1 when the size is unknown.
    TransferDisposition respond()
    {
        responded = true;
        long status = 0;
        curl_off_t length = -1;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        return delegate.response(static_cast<int>(status), static_cast<std::int64_t>(length));
    }
};

CurlHttpTransfer::CurlHttpTransfer(std::string caFile)
    : m_caFile(std::move(caFile))
{
    // Global initialisation has to come before any other curl call, including curl_multi_init().
    initialiseCurlOnce();
    m_multi.reset(curl_multi_init());
}

CurlHttpTransfer::~CurlHttpTransfer()
{
    // The worker uses this object, so it must end before the members go. Do not destroy the
    // transfer from a delegate callback: that thread would have to join itself.
    cancel();
    if (m_thread.joinable())
        m_thread.join();
}

std::string CurlHttpTransfer::configuredCaFile()
{
    return TALQO_MODEL_CA_FILE;
}

void CurlHttpTransfer::start(HttpRequest request, std::shared_ptr<HttpTransferDelegate> delegate)
{
    // The thread holds the request and a share of the delegate, so the caller may let go of its
    // own.
    m_thread = std::thread(
        [this, request = std::move(request), delegate = std::move(delegate)] { run(request, *delegate); });
}

void CurlHttpTransfer::cancel()
{
    // Set before the wake-up, so the woken worker finds the flag.
    m_cancelled = true;
    // Wakes the worker out of its wait for the network, so it stops at once.
    if (m_multi)
        curl_multi_wakeup(m_multi.get());
}

std::size_t CurlHttpTransfer::receive(char* bytes, std::size_t size, std::size_t count, void* context)
{
    auto& run = *static_cast<Run*>(context);
    const std::size_t length = size * count;
    // Curl passes on only the body of the final response: redirect bodies are skipped.
    bool proceed = !run.transfer.m_cancelled && (run.responded || run.respond() == TransferDisposition::proceed);
    proceed = proceed && run.delegate.data(std::string_view(bytes, length)) == TransferDisposition::proceed;
    if (proceed)
        return length;
    // Returning fewer bytes than curl offered aborts the transfer with a write error; this flag
    // lets run() report a cancellation instead.
    run.stopped = true;
    return 0;
}

void CurlHttpTransfer::run(const HttpRequest& request, HttpTransferDelegate& delegate)
{
    Easy easy(curl_easy_init());
    List headers;
    bool listComplete = true;
    for (const auto& [name, value] : request.headers) {
        curl_slist* list = curl_slist_append(headers.get(), (name + ": " + value).c_str());
        // A failed append returns null and leaves the list as it was; remembering it keeps a
        // request from going out with a header missing.
        listComplete = listComplete && list;
        // Appending returns the head of the list, which is new only for the first item.
        if (list && !headers)
            headers.reset(list);
    }
    if (!m_multi || !easy || !listComplete) {
        delegate.complete(TransferError { false, CURLE_OUT_OF_MEMORY, curl_easy_strerror(CURLE_OUT_OF_MEMORY) });
        return;
    }

    Run run { *this, delegate, easy.get() };
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    // Curl does not copy the list, so headers must live until the transfer is over.
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Talqo");
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    // A redirect to plain http fails instead of being followed.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 16L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_caFile.empty()) {
        curl_easy_setopt(handle, CURLOPT_CAINFO, m_caFile.c_str());
        // Turns off the default certificate directory, which could otherwise be consulted besides
        // the file.
        curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);
    }
    // An idle request fails after the idle timeout: less than a byte per second for that long.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.idleTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.idleTimeout.count()));
    // Keeps curl from using signals for timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CurlHttpTransfer::receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &run);

    CURLM* multi = m_multi.get();
    CURLcode result = CURLE_OK;
    CURLMcode multiResult = CURLM_OK;
    // One deadline covers all attempts and the pauses between them.
    const auto deadline = Clock::now() + request.totalTimeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            result = CURLE_OPERATION_TIMEDOUT;
            errorText[0] = '\0';
            break;
        }
        // Each attempt gets only what is left: 10 s into a 60 s total, that is 50000 ms. Zero
        // would mean no limit to curl, which the check above rules out.
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
        errorText[0] = '\0';
        result = CURLE_OK;
        multiResult = curl_multi_add_handle(multi, handle);
        int running = 1;
        // Each round does what it can without blocking, then sleeps for up to a second or until a
        // socket, a curl timer or cancel() wakes it.
        while (multiResult == CURLM_OK && running && !m_cancelled) {
            multiResult = curl_multi_perform(multi, &running);
            if (multiResult == CURLM_OK && running && !m_cancelled)
                multiResult = curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        int queued = 0;
        // Read the result before removing the handle, since removal discards its message.
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == handle)
                result = message->data.result;
        }
        curl_multi_remove_handle(multi, handle);
        // Once the delegate has seen a response, another attempt would deliver it twice, so only a
        // transfer without one is repeated.
        if (multiResult != CURLM_OK || run.stopped || m_cancelled || run.responded || !isNetworkMissing(result, handle))
            break;
        // Like a session that waits for connectivity: try again a little later; cancel() wakes this wait.
        const auto pause
            = std::min(kNetworkRetry, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
        // No handle is attached now, so this is a plain wait that cancel() can cut short. With 500
        // ms left it lasts 500 ms instead of 2000, and the next round ends in the timeout.
        if (pause.count() > 0)
            curl_multi_poll(multi, nullptr, 0, static_cast<int>(pause.count()), nullptr);
        if (m_cancelled)
            break;
    }

    // Tested first because result does not show a cancellation: a stopped receive() leaves a write
    // error, and a cancelled loop can leave CURLE_OK.
    if (run.stopped || m_cancelled) {
        delegate.complete(cancelledError());
    } else if (multiResult != CURLM_OK) {
        delegate.complete(TransferError { false, static_cast<int>(multiResult), curl_multi_strerror(multiResult) });
    } else if (result != CURLE_OK) {
        delegate.complete(
            TransferError { false, static_cast<int>(result), errorText[0] ? errorText : curl_easy_strerror(result) });
    } else if (!run.responded && run.respond() == TransferDisposition::cancel) {
        // A response without a body never reaches receive(), so the condition above announces it,
        // and the delegate can still decline here.
        delegate.complete(cancelledError());
    } else {
        delegate.complete(std::nullopt);
    }
}

} // namespace talqo
