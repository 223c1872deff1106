/*
 * Drives ModelDownloader by hand, from request to finished file, with a fake transfer, a fake
 * platform and real files under platform.root. start() builds the downloader, records its
 * callbacks in the fixture and begins; the test then plays the server through `transfer` with
 * respond, send and complete or completeCancelled. Callback results arrive through the platform's
 * main loop, so pending work has to run, directly or through outcome(), before progress, waits or
 * outcomes are read. A test that reads outcomes after more than one start() clears them in
 * between, while start() itself resets transfer and transfers. Speeds are exact because the tests
 * advance the loop's clock themselves.
 */
#include "model/ModelDownloader.h"

#include "FakePlatform.h"
#include "RenameFault.h"
#include "TinyModelBytes.h"
#include "platform/fake/FakeHttpTransfer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

using talqo::FakeHttpTransfer;
using talqo::ModelDownloader;
using talqo::TransferDisposition;
using talqo::TransferError;
using talqo::test::FakePlatform;
using talqo::test::readFile;
using talqo::test::RenameFault;
using talqo::test::sha256Hex;
using talqo::test::tinyModelBytes;
using talqo::test::writeFile;
using namespace std::chrono_literals;

namespace {

// A real model, so that a finished file passes the model file check.
const std::string& model()
{
    return tinyModelBytes();
}
std::int64_t expected()
{
    // Sizes are signed on the downloader's side, where -1 stands for an unknown length, hence the
    // cast.
    return static_cast<std::int64_t>(model().size());
}

// One progress callback as it arrived: received includes the bytes resumed from disk, speed is in
// bytes per second.
struct Progress {
    std::int64_t received;
    std::int64_t total;
    double speed;
};

// One downloader on a fake transfer that the test drives by hand.
class ModelDownloaderTest : public ::testing::Test {
protected:
    // The partial and the final file share this folder, so the finished download can take its name
    // by a rename within one file system.
    std::filesystem::path folder() const { return platform.root / "data/Talqo/models"; }
    std::filesystem::path part() const { return folder() / "ggml-tovrastt.bin.part"; }
    std::filesystem::path final() const { return folder() / "ggml-tovrastt.bin"; }

    // Replaces the previous downloader and starts the new one. Without a digest, and if the
    // partial file can be opened, transfer is ready when this returns. With a digest, a partial
    // file is hashed first and transfer may still be null.
    void start(std::string sha256 = "")
    {
        downloader = std::make_unique<ModelDownloader>(
            [this] {
                // The downloader owns the transfer; the fixture keeps a plain pointer to the
                // newest one. A download that restarts itself calls this again, so transfer then
                // points to the second request.
                auto owned = std::make_unique<FakeHttpTransfer>();
                transfer = owned.get();
                ++transfers;
                return owned;
            },
            ModelDownloader::Target { "https://127.0.0.1/ggml-tovrastt.bin", part(), final(), expected(),
                std::move(sha256), talqo::Digest::Algorithm::sha256, 0 });
        // A pointer left from an earlier start() belonged to the downloader just replaced, so it
        // must not be used any more.
        transfer = nullptr;
        transfers = 0;
        downloader->setOnProgress([this](std::int64_t received, std::int64_t total, double speed) {
            progress.push_back({ received, total, speed });
        });
        downloader->setOnWaiting([this] { ++waits; });
        downloader->setOnFinish(
            [this](const std::optional<ModelDownloader::Error>& error) { outcomes.push_back(error); });
        downloader->start();
        platform.mainLoop.runPending();
    }

    // The description of the single outcome delivered, "" for success.
    std::string outcome()
    {
        // The finish callback is queued on the main loop and has to run before outcomes is read.
        platform.mainLoop.runPending();
        EXPECT_EQ(outcomes.size(), 1u);
        // EXPECT_EQ does not leave the function, so this return keeps outcomes[0] from being read
        // when there is none. The text matches no expected message and shows the count.
        if (outcomes.size() != 1)
            return "<" + std::to_string(outcomes.size()) + " outcomes>";
        return outcomes[0] ? ModelDownloader::description(*outcomes[0]) : "";
    }

    bool logged(const std::string& line) const { return platform.systemLog.contains("[tovra] " + line); }

    // Declared before downloader and so destroyed after it: the downloader can use the platform
    // until its own end.
    FakePlatform platform;
    FakeHttpTransfer* transfer = nullptr;
    // Requests created since the last start(); 2 means that the download restarted itself.
    int transfers = 0;
    int waits = 0;
    std::unique_ptr<ModelDownloader> downloader;
    std::vector<Progress> progress;
    // Not cleared by start(). An empty optional is a success; a second entry for one download
    // makes outcome() fail.
    std::vector<std::optional<ModelDownloader::Error>> outcomes;
};

TEST_F(ModelDownloaderTest, FreshDownloadAsksForTheWholeFileAndMovesIt)
{
    start();
    ASSERT_TRUE(transfer->started());
    EXPECT_EQ(transfer->request().url, "https://127.0.0.1/ggml-tovrastt.bin");
    EXPECT_EQ(transfer->header("Range"), "");
    EXPECT_EQ(transfer->request().idleTimeout, 60s);
    EXPECT_EQ(transfer->request().totalTimeout, 14400s);
    EXPECT_TRUE(logged("model: yuklab olish boshlandi"));
    // The partial file is there before the server has answered.
    EXPECT_TRUE(std::filesystem::exists(part()));

    EXPECT_EQ(transfer->respond(200, expected()), TransferDisposition::proceed);
    // Two chunks show that the bytes are appended in order.
    EXPECT_EQ(transfer->send(model().substr(0, 600)), TransferDisposition::proceed);
    EXPECT_EQ(transfer->send(model().substr(600)), TransferDisposition::proceed);
    transfer->complete();

    EXPECT_EQ(outcome(), "");
    EXPECT_FALSE(std::filesystem::exists(part()));
    EXPECT_TRUE(readFile(final()) == model());
    EXPECT_TRUE(logged("model: yuklab olindi (" + std::to_string(expected()) + " bayt) → " + final().string()));
    EXPECT_TRUE(progress.empty()) << "no time passed, so no report";
}

TEST_F(ModelDownloaderTest, ResumesFromThePartialFile)
{
    // With bytes 0 to 99 on disk, the first missing byte is number 100, which is where the request
    // begins.
    writeFile(part(), std::string(100, 'p'));
    start();
    EXPECT_EQ(transfer->header("Range"), "bytes=100-");
    EXPECT_TRUE(logged("model: 100 baytdan davom ettirilmoqda"));

    // The content length counts what is still to come: 100 on disk + 900 gives the total of 1000,
    // used here in place of the expected size.
    EXPECT_EQ(transfer->respond(206, 900, 100), TransferDisposition::proceed);
    platform.mainLoop.advance(400ms);
    transfer->send(std::string(10, 'n'));
    platform.mainLoop.runPending();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].received, 110);
    EXPECT_EQ(progress[0].total, 1000);
    // The speed counts the 10 new bytes, 25 per second, and leaves out the 100 resumed ones.
    EXPECT_DOUBLE_EQ(progress[0].speed, 10 / 0.4);
    EXPECT_EQ(readFile(part()), std::string(100, 'p') + std::string(10, 'n'));
}

TEST_F(ModelDownloaderTest, UnusablePartialFilesAreRemoved)
{
    // A resume needs at least one byte on disk and fewer than the expected size. A full or longer
    // partial file leaves nothing to ask for, so the download begins again with an empty one.
    const struct {
        const char* label;
        std::int64_t size;
    } cases[] = {
        { "empty", 0 },
        { "full size", expected() },
        { "oversized", expected() + 1 },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        writeFile(part(), std::string(static_cast<std::size_t>(row.size), 'x'));
        start();
        EXPECT_EQ(transfer->header("Range"), "");
        EXPECT_EQ(std::filesystem::file_size(part()), 0u);
        // Ends this row's download before the next row rewrites the partial file.
        downloader->cancel();
    }
}

TEST_F(ModelDownloaderTest, FullAnswerToARangeRequestRestartsFromZero)
{
    writeFile(part(), std::string(100, 'p'));
    start();
    // A 200 carries the file from its first byte. Appended after the 100 old bytes it would give a
    // corrupt file, so the partial file is emptied first.
    EXPECT_EQ(transfer->respond(200, expected()), TransferDisposition::proceed);
    EXPECT_TRUE(logged("model: server Range'ni qo'llamadi — noldan boshlanadi"));
    EXPECT_EQ(std::filesystem::file_size(part()), 0u);

    platform.mainLoop.advance(1s);
    transfer->send(model());
    platform.mainLoop.runPending();
    ASSERT_EQ(progress.size(), 1u);
    // The discarded bytes are no longer counted: this is the file size, not the file size + 100.
    EXPECT_EQ(progress[0].received, expected());
    EXPECT_EQ(progress[0].total, expected());
    transfer->complete();
    EXPECT_EQ(outcome(), "");
    EXPECT_TRUE(readFile(final()) == model());
}

TEST_F(ModelDownloaderTest, StatusesOtherThan200And206AreRefused)
{
    for (const int status : { 404, 416, 500, 304 }) {
        SCOPED_TRACE(status);
        outcomes.clear();
        writeFile(part(), std::string(100, 'p'));
        start();
        // Taken after start(), which logs the resume, so the comparison below covers the refused
        // answer alone.
        const std::size_t lines = platform.systemLog.lines().size();
        // Refusing at the header keeps the body of an error answer out of the partial file, whose
        // 100 bytes stay for a later resume.
        EXPECT_EQ(transfer->respond(status, 20), TransferDisposition::cancel);
        transfer->completeCancelled();
        EXPECT_EQ(outcome(),
            "Server javob bermadi (kod " + std::to_string(status) + "). Internetni tekshirib, qayta urinib ko'ring.");
        // std::get throws if the error is of the other kind, which fails the test.
        const auto& error = std::get<ModelDownloader::Failure>(*outcomes[0]);
        EXPECT_EQ(error.kind, ModelDownloader::Failure::Kind::http);
        EXPECT_EQ(error.statusCode, status);
        EXPECT_EQ(readFile(part()), std::string(100, 'p'));
        EXPECT_EQ(platform.systemLog.lines().size(), lines);
    }
}

TEST_F(ModelDownloaderTest, OnlyTheWholeModelTakesTheFinalName)
{
    const std::string damaged = "Yuklab olingan fayl buzilgan, u o'chirildi. Qayta urinib ko'ring.";
    // A word count beyond the file: its header promises more than it holds.
    std::string mutated = model();
    // After 48 bytes of magic and hyper-parameters come the filter bank's two extents, at 48 and
    // 52, then mels x bins floats from 56, then the word count. Overwriting that count leaves the
    // file size unchanged, so a check of the size alone would accept the result.
    std::int32_t mels = 0;
    std::int32_t bins = 0;
    std::memcpy(&mels, mutated.data() + 48, 4);
    std::memcpy(&bins, mutated.data() + 52, 4);
    const std::int32_t words = 0x7fffffff;
    std::memcpy(mutated.data() + 56 + std::size_t(mels) * std::size_t(bins) * 4, &words, 4);
    // What becomes of the partial file: left for a resume, renamed to the final name, or deleted
    // because its bytes are bad.
    enum Partial { kept, moved, removed };
    // What holds the final name before the download ends.
    enum Before { olderModel, aFolder, renameRefused };
    // A short file can still be completed, and a failed rename says nothing against the bytes, so
    // those rows keep the partial file. Surplus bytes or a broken structure cannot be mended by
    // appending, so those rows delete it.
    const struct {
        const char* label;
        std::string bytes;
        Before before;
        std::string outcome;
        Partial partial;
    } cases[] = {
        { "short", model().substr(0, 800), olderModel,
            "Fayl to'liq yuklanmadi (800 / " + std::to_string(expected()) + " bayt). Qayta urinib ko'ring.", kept },
        { "exact", model(), olderModel, "", moved },
        { "longer", model() + "extra", olderModel, damaged, removed },
        { "whole size but no model", std::string(model().size(), 'm'), olderModel, damaged, removed },
        { "whole size, damaged header", mutated, olderModel, damaged, removed },
        { "final name taken by a folder", model(), aFolder,
            "Faylga yozib bo'lmadi: Is a directory. Diskda joy borligini tekshiring.", kept },
        { "the disk refuses the rename", model(), renameRefused,
            "Faylga yozib bo'lmadi: Input/output error. Diskda joy borligini tekshiring.", kept },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        outcomes.clear();
        // Clears what the previous row left, including a folder under the final name.
        std::filesystem::remove_all(folder());
        // Writing a file inside makes the final name a folder; renaming a file onto it fails with
        // EISDIR, "Is a directory".
        if (row.before == aFolder)
            writeFile(final() / "keep", "k");
        else
            writeFile(final(), "an older model");
        // The optional arms the fault for one row and is destroyed before the next row prepares
        // its files.
        std::optional<RenameFault> fault;
        if (row.before == renameRefused)
            fault.emplace(final(), EIO);
        start();
        // With no content length announced, missing or extra bytes have to show in the count of
        // bytes received.
        transfer->respond(200, -1);
        // The chunk that goes past the expected size is refused as it arrives; in the "longer" row
        // it is 5 bytes too long.
        const bool beyond = transfer->send(row.bytes) == TransferDisposition::cancel;
        EXPECT_EQ(beyond, row.bytes.size() > model().size());
        if (beyond)
            transfer->completeCancelled();
        else
            transfer->complete();
        EXPECT_EQ(outcome(), row.outcome);
        EXPECT_EQ(std::filesystem::exists(part()), row.partial == kept);
        // The older model is replaced on success alone. In the folder row there is no file to read
        // back.
        if (row.partial == moved) {
            EXPECT_TRUE(readFile(final()) == model());
        } else if (row.before != aFolder) {
            EXPECT_EQ(readFile(final()), "an older model");
        }
        if (row.partial == kept) {
            EXPECT_TRUE(readFile(part()) == row.bytes);
        }
        // Two ways lead to a removal: too many bytes during the transfer, or a failed structure
        // check after it.
        const std::string reason = beyond ? "kutilganidan ko'p bayt" : "model fayli tuzilishi noto'g'ri";
        if (row.partial == removed) {
            EXPECT_TRUE(
                logged("model: XATO — yuklangan fayl rad etildi (" + reason + "), qayta urinish noldan boshlanadi"));
        }
    }
}

TEST_F(ModelDownloaderTest, APartialAnswerForAnotherRangeStartsAgainFromZero)
{
    writeFile(part(), model().substr(0, 100));
    start();
    EXPECT_EQ(transfer->header("Range"), "bytes=100-");
    // The server sends the bytes from 50 on: appended at 100 they would corrupt the file.
    EXPECT_EQ(transfer->respond(206, expected() - 50, 50), TransferDisposition::cancel);
    EXPECT_TRUE(logged("model: server boshqa bayt oralig'ini yubordi — noldan boshlanadi"));
    // With the old 100 bytes gone as well, the next request has nothing to resume.
    EXPECT_EQ(std::filesystem::file_size(part()), 0u);
    // Once the cancelled transfer has ended and the loop has run, the second request exists and
    // transfer points to it.
    transfer->completeCancelled();
    platform.mainLoop.runPending();
    ASSERT_EQ(transfers, 2);
    EXPECT_EQ(transfer->header("Range"), "") << "the new request asks for the whole file";

    EXPECT_EQ(transfer->respond(200, expected()), TransferDisposition::proceed);
    transfer->send(model());
    transfer->complete();
    // Both requests together give one outcome: the cancelled first one reports nothing.
    EXPECT_EQ(outcome(), "");
    EXPECT_TRUE(readFile(final()) == model());
}

TEST_F(ModelDownloaderTest, ASecondWrongRangeIsRefused)
{
    // The restart happens once. The second request asks for the whole file, so a 206 that starts
    // at byte 7, or names no start, is useless and becomes the error. Restarting each time could
    // go on forever with such a server.
    const struct {
        const char* label;
        std::optional<std::int64_t> rangeStart;
    } cases[] = {
        { "another range again", 7 },
        { "no Content-Range at all", std::nullopt },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        outcomes.clear();
        writeFile(part(), model().substr(0, 100));
        start();
        EXPECT_EQ(transfer->respond(206, 10, row.rangeStart), TransferDisposition::cancel);
        transfer->completeCancelled();
        platform.mainLoop.runPending();
        ASSERT_EQ(transfers, 2);
        EXPECT_EQ(transfer->respond(206, 10, row.rangeStart), TransferDisposition::cancel);
        transfer->completeCancelled();
        EXPECT_EQ(outcome(), "Server javob bermadi (kod 206). Internetni tekshirib, qayta urinib ko'ring.");
        EXPECT_EQ(transfers, 2);
        EXPECT_FALSE(std::filesystem::exists(final()));
    }
}

TEST_F(ModelDownloaderTest, WithADigestOnlyTheRightBytesAreKept)
{
    std::string other = model();
    other[other.size() - 100] ^= 1; // a weight of the last tensor: the structure still holds
    // Every row ends with a file of the right size and a valid structure, so the digest alone
    // decides. In the last row the flipped byte, 100 from the end, is already on disk and the
    // server sends the last 50 bytes correctly: hashing just the new bytes would miss the damage.
    const struct {
        const char* label;
        std::string digest;
        std::string resumedFrom;
        std::string outcome;
    } cases[] = {
        { "matching digest", sha256Hex(model()), "", "" },
        { "another file with the same layout", sha256Hex(other), "",
            "Yuklab olingan fayl buzilgan, u o'chirildi. Qayta urinib ko'ring." },
        { "resumed, the partial file hashed first", sha256Hex(model()), model().substr(0, 5000), "" },
        { "resumed from another file's start", sha256Hex(model()), other.substr(0, other.size() - 50),
            "Yuklab olingan fayl buzilgan, u o'chirildi. Qayta urinib ko'ring." },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        outcomes.clear();
        std::filesystem::remove_all(folder());
        if (!row.resumedFrom.empty())
            writeFile(part(), row.resumedFrom);
        start(row.digest);
        // The partial file is hashed away from the main thread; the request follows.
        ASSERT_TRUE(platform.mainLoop.waitUntil([this] { return transfer != nullptr; }));
        const auto offset = static_cast<std::int64_t>(row.resumedFrom.size());
        EXPECT_EQ(transfer->header("Range"), offset ? "bytes=" + std::to_string(offset) + "-" : "");
        // A resumed row gets the remainder: with 5000 bytes on disk, expected() - 5000 bytes from
        // offset 5000.
        transfer->respond(offset ? 206 : 200, expected() - offset, offset);
        transfer->send(model().substr(static_cast<std::size_t>(offset)));
        transfer->complete();
        EXPECT_EQ(outcome(), row.outcome);
        EXPECT_EQ(std::filesystem::exists(final()), row.outcome.empty());
        // Renamed or deleted, the partial file is gone in each row; bytes with the wrong digest
        // are not kept to resume from.
        EXPECT_FALSE(std::filesystem::exists(part()));
    }
}

TEST_F(ModelDownloaderTest, CancelWhileHashingTheResumedFileStartsNoRequest)
{
    writeFile(part(), model().substr(0, 5000));
    start(sha256Hex(model()));
    downloader->cancel();
    // The hashing may still be under way here. Whatever it leaves on the loop must neither start a
    // request nor reach a callback after the downloader is gone.
    downloader.reset();
    platform.mainLoop.runPending();
    EXPECT_EQ(transfers, 0);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(readFile(part()) == model().substr(0, 5000));
}

TEST_F(ModelDownloaderTest, WaitingForTheNetworkIsReported)
{
    start();
    transfer->waitForNetwork();
    platform.mainLoop.runPending();
    // Waiting is not an end: it is reported through its own callback and no outcome follows.
    EXPECT_EQ(waits, 1);
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(ModelDownloaderTest, NetworkErrorReachesOnFinishUnchangedAndKeepsThePartialFile)
{
    start();
    transfer->respond(200, -1);
    transfer->send("abc");
    // The transfer's own error is handed on whole, so its text is the message, without the wording
    // used for HTTP and write failures.
    transfer->complete(TransferError { false, 7, "Failed to connect to 127.0.0.1 port 9: Connection refused" });
    EXPECT_EQ(outcome(), "Failed to connect to 127.0.0.1 port 9: Connection refused");
    EXPECT_EQ(std::get<TransferError>(*outcomes[0]).code, 7);
    EXPECT_TRUE(logged("model: tarmoq xatosi — Failed to connect to 127.0.0.1 port 9: Connection refused"));
    EXPECT_EQ(readFile(part()), "abc");
}

TEST_F(ModelDownloaderTest, ProgressIsThrottledToTheLastWindow)
{
    start();
    transfer->respond(200, -1);
    // Ten-byte chunks 0.1 s apart: a report at every fourth chunk, with the rate of that window.
    for (int chunk = 1; chunk <= 9; ++chunk) {
        platform.mainLoop.advance(100ms);
        transfer->send(std::string(static_cast<std::size_t>(chunk == 5 ? 50 : 10), 'c'));
    }
    platform.mainLoop.runPending();
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0].received, 40);
    EXPECT_EQ(progress[0].total, expected()) << "no content length keeps the expected size";
    EXPECT_DOUBLE_EQ(progress[0].speed, 40 / 0.4);
    EXPECT_EQ(progress[1].received, 120);
    EXPECT_DOUBLE_EQ(progress[1].speed, 80 / 0.4);
}

TEST_F(ModelDownloaderTest, CancelKeepsEveryByteAndDeliversNothing)
{
    start();
    // A 206 that starts at byte 0 fits a request for the whole file, so its bytes are accepted.
    transfer->respond(206, 500, 0);
    transfer->send("12345");
    platform.mainLoop.advance(1s);
    // After a second a progress report is due, but the loop does not run before cancel(), so the
    // report must be dropped.
    transfer->send("678");
    // An outcome already on its way when the user stops is dropped too.
    transfer->respond(404, 0);

    downloader->cancel();
    EXPECT_TRUE(transfer->cancelRequested());
    EXPECT_TRUE(logged("model: yuklab olish bekor qilindi (yarim fayl saqlanib qoldi)"));
    // A chunk that arrives after the cancel is refused and not written.
    EXPECT_EQ(transfer->send("late"), TransferDisposition::cancel);
    transfer->completeCancelled();
    platform.mainLoop.runPending();

    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(readFile(part()), "12345678");
    EXPECT_FALSE(std::filesystem::exists(final()));
}

TEST_F(ModelDownloaderTest, FilesThatCannotBeWrittenGiveWriteFailures)
{
    // As root, permissions do not stop anything: the tests block paths with the wrong kind of file.
    writeFile(platform.root / "data/Talqo", "a file where the folder should be");
    start();
    EXPECT_EQ(outcome(), "Faylga yozib bo'lmadi: Not a directory. Diskda joy borligini tekshiring.");
    // The partial file is opened before a request is made, so a path that cannot be written costs
    // no transfer.
    EXPECT_EQ(transfers, 0);

    // The blocking file has to go before a folder of that name can be made.
    std::filesystem::remove(platform.root / "data/Talqo");
    writeFile(part() / "keep", "a folder where the partial file should be");
    outcomes.clear();
    start();
    EXPECT_EQ(outcome(), "Faylga yozib bo'lmadi: 'ggml-tovrastt.bin.part' ochilmadi. Diskda joy borligini tekshiring.");
    EXPECT_EQ(transfers, 0);
}

TEST_F(ModelDownloaderTest, AFailedChunkWriteStopsTheTransfer)
{
    // A file-size limit makes the write fail even for root.
    rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // A write past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with EFBIG, "File too large", instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // Lowering the soft limit alone lets the process raise it again without privileges.
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);

    start();
    transfer->respond(200, -1);
    // 4000 bytes fit under the limit of 4096; the next 200 would reach 4200, so that write fails.
    // Both results are stored for later, because limit and signal handler apply to the whole
    // process and are restored before the checks.
    const TransferDisposition first = transfer->send(std::string(4000, 'w'));
    const TransferDisposition second = transfer->send(std::string(200, 'w'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(first, TransferDisposition::proceed);
    EXPECT_EQ(second, TransferDisposition::cancel);
    transfer->completeCancelled();
    EXPECT_EQ(outcome(), "Faylga yozib bo'lmadi: File too large. Diskda joy borligini tekshiring.");
    // Up to 96 bytes of the second chunk may still have fitted, so the size has a lower bound here
    // and no exact value.
    EXPECT_GE(std::filesystem::file_size(part()), 4000u);
}

} // namespace
