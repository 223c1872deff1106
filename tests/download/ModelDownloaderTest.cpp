#include "model/ModelDownloader.h"

#include "FakePlatform.h"
#include "platform/fake/FakeHttpTransfer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using talqo::FakeHttpTransfer;
using talqo::ModelDownloader;
using talqo::TransferDisposition;
using talqo::TransferError;
using talqo::test::FakePlatform;
using talqo::test::readFile;
using talqo::test::writeFile;
using namespace std::chrono_literals;

namespace {

constexpr std::int64_t kExpected = 1000;

struct Progress {
    std::int64_t received;
    std::int64_t total;
    double speed;
};

// One downloader on a fake transfer that the test drives by hand.
class ModelDownloaderTest : public ::testing::Test {
protected:
    std::filesystem::path folder() const { return platform.root / "data/Talqo/models"; }
    std::filesystem::path part() const { return folder() / "ggml-tovrastt.bin.part"; }
    std::filesystem::path final() const { return folder() / "ggml-tovrastt.bin"; }

    void start()
    {
        auto owned = std::make_unique<FakeHttpTransfer>();
        transfer = owned.get();
        downloader = std::make_unique<ModelDownloader>(std::move(owned),
            ModelDownloader::Target { "https://127.0.0.1/ggml-tovrastt.bin", part(), final(), kExpected });
        downloader->setOnProgress([this](std::int64_t received, std::int64_t total, double speed) {
            progress.push_back({ received, total, speed });
        });
        downloader->setOnFinish(
            [this](const std::optional<ModelDownloader::Error>& error) { outcomes.push_back(error); });
        downloader->start();
        platform.mainLoop.runPending();
    }

    // The description of the single outcome delivered, "" for success.
    std::string outcome()
    {
        platform.mainLoop.runPending();
        EXPECT_EQ(outcomes.size(), 1u);
        if (outcomes.size() != 1)
            return "<" + std::to_string(outcomes.size()) + " outcomes>";
        return outcomes[0] ? ModelDownloader::description(*outcomes[0]) : "";
    }

    bool logged(const std::string& line) const { return platform.systemLog.contains("[tovra] " + line); }

    FakePlatform platform;
    FakeHttpTransfer* transfer = nullptr;
    std::unique_ptr<ModelDownloader> downloader;
    std::vector<Progress> progress;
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
    EXPECT_TRUE(std::filesystem::exists(part()));

    EXPECT_EQ(transfer->respond(200, kExpected), TransferDisposition::proceed);
    EXPECT_EQ(transfer->send(std::string(600, 'a')), TransferDisposition::proceed);
    EXPECT_EQ(transfer->send(std::string(400, 'b')), TransferDisposition::proceed);
    transfer->complete();

    EXPECT_EQ(outcome(), "");
    EXPECT_FALSE(std::filesystem::exists(part()));
    EXPECT_EQ(readFile(final()), std::string(600, 'a') + std::string(400, 'b'));
    EXPECT_TRUE(logged("model: yuklab olindi (1000 bayt) → " + final().string()));
    EXPECT_TRUE(progress.empty()) << "no time passed, so no report";
}

TEST_F(ModelDownloaderTest, ResumesFromThePartialFile)
{
    writeFile(part(), std::string(100, 'p'));
    start();
    EXPECT_EQ(transfer->header("Range"), "bytes=100-");
    EXPECT_TRUE(logged("model: 100 baytdan davom ettirilmoqda"));

    EXPECT_EQ(transfer->respond(206, 900), TransferDisposition::proceed);
    platform.mainLoop.advance(400ms);
    transfer->send(std::string(10, 'n'));
    platform.mainLoop.runPending();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].received, 110);
    EXPECT_EQ(progress[0].total, 1000);
    EXPECT_DOUBLE_EQ(progress[0].speed, 10 / 0.4);
    EXPECT_EQ(readFile(part()), std::string(100, 'p') + std::string(10, 'n'));
}

TEST_F(ModelDownloaderTest, UnusablePartialFilesAreRemoved)
{
    const struct {
        const char* label;
        std::int64_t size;
    } cases[] = {
        { "empty", 0 },
        { "full size", kExpected },
        { "oversized", kExpected + 1 },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        writeFile(part(), std::string(static_cast<std::size_t>(row.size), 'x'));
        start();
        EXPECT_EQ(transfer->header("Range"), "");
        EXPECT_EQ(std::filesystem::file_size(part()), 0u);
        downloader->cancel();
    }
}

TEST_F(ModelDownloaderTest, FullAnswerToARangeRequestRestartsFromZero)
{
    writeFile(part(), std::string(100, 'p'));
    start();
    EXPECT_EQ(transfer->respond(200, kExpected), TransferDisposition::proceed);
    EXPECT_TRUE(logged("model: server Range'ni qo'llamadi — noldan boshlanadi"));
    EXPECT_EQ(std::filesystem::file_size(part()), 0u);

    platform.mainLoop.advance(1s);
    transfer->send(std::string(kExpected, 'f'));
    platform.mainLoop.runPending();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].received, kExpected);
    EXPECT_EQ(progress[0].total, kExpected);
    transfer->complete();
    EXPECT_EQ(outcome(), "");
    EXPECT_EQ(readFile(final()), std::string(kExpected, 'f'));
}

TEST_F(ModelDownloaderTest, StatusesOtherThan200And206AreRefused)
{
    for (const int status : { 404, 416, 500, 304 }) {
        SCOPED_TRACE(status);
        outcomes.clear();
        writeFile(part(), std::string(100, 'p'));
        start();
        const std::size_t lines = platform.systemLog.lines().size();
        EXPECT_EQ(transfer->respond(status, 20), TransferDisposition::cancel);
        transfer->completeCancelled();
        EXPECT_EQ(outcome(),
            "Server javob bermadi (kod " + std::to_string(status) + "). Internetni tekshirib, qayta urinib ko'ring.");
        const auto& error = std::get<ModelDownloader::Failure>(*outcomes[0]);
        EXPECT_EQ(error.kind, ModelDownloader::Failure::Kind::http);
        EXPECT_EQ(error.statusCode, status);
        EXPECT_EQ(readFile(part()), std::string(100, 'p'));
        EXPECT_EQ(platform.systemLog.lines().size(), lines);
    }
}

TEST_F(ModelDownloaderTest, CompletionChecksTheSizeBeforeMoving)
{
    const struct {
        const char* label;
        std::int64_t bytes;
        bool finalIsFolder;
        std::string outcome;
        bool moved;
    } cases[] = {
        { "short", 800, false, "Fayl to'liq yuklanmadi (800 / 1000 bayt). Qayta urinib ko'ring.", false },
        { "exact", kExpected, false, "", true },
        { "longer", kExpected + 5, false, "", true },
        { "final name taken by a folder", kExpected, true,
            "Faylga yozib bo'lmadi: Is a directory. Diskda joy borligini tekshiring.", false },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        outcomes.clear();
        std::filesystem::remove_all(folder());
        if (row.finalIsFolder)
            writeFile(final() / "keep", "k");
        else
            writeFile(final(), "an older model");
        start();
        transfer->respond(200, -1);
        transfer->send(std::string(static_cast<std::size_t>(row.bytes), 'm'));
        transfer->complete();
        EXPECT_EQ(outcome(), row.outcome);
        EXPECT_EQ(std::filesystem::exists(part()), !row.moved);
        if (row.moved)
            EXPECT_EQ(std::filesystem::file_size(final()), static_cast<std::uintmax_t>(row.bytes));
        else
            EXPECT_EQ(std::filesystem::file_size(part()), static_cast<std::uintmax_t>(row.bytes));
    }
}

TEST_F(ModelDownloaderTest, NetworkErrorReachesOnFinishUnchangedAndKeepsThePartialFile)
{
    start();
    transfer->respond(200, -1);
    transfer->send("abc");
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
    EXPECT_EQ(progress[0].total, kExpected) << "no content length keeps the expected size";
    EXPECT_DOUBLE_EQ(progress[0].speed, 40 / 0.4);
    EXPECT_EQ(progress[1].received, 120);
    EXPECT_DOUBLE_EQ(progress[1].speed, 80 / 0.4);
}

TEST_F(ModelDownloaderTest, CancelKeepsEveryByteAndDeliversNothing)
{
    start();
    transfer->respond(206, 500);
    transfer->send("12345");
    platform.mainLoop.advance(1s);
    transfer->send("678");
    // An outcome already on its way when the user stops is dropped too.
    transfer->respond(404, 0);

    downloader->cancel();
    EXPECT_TRUE(transfer->cancelRequested());
    EXPECT_TRUE(logged("model: yuklab olish bekor qilindi (yarim fayl saqlanib qoldi)"));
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
    EXPECT_FALSE(transfer->started());

    std::filesystem::remove(platform.root / "data/Talqo");
    writeFile(part() / "keep", "a folder where the partial file should be");
    outcomes.clear();
    start();
    EXPECT_EQ(outcome(), "Faylga yozib bo'lmadi: 'ggml-tovrastt.bin.part' ochilmadi. Diskda joy borligini tekshiring.");
    EXPECT_FALSE(transfer->started());
}

TEST_F(ModelDownloaderTest, AFailedChunkWriteStopsTheTransfer)
{
    // A file-size limit makes the write fail even for root.
    rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);

    start();
    transfer->respond(200, -1);
    const TransferDisposition first = transfer->send(std::string(4000, 'w'));
    const TransferDisposition second = transfer->send(std::string(200, 'w'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(first, TransferDisposition::proceed);
    EXPECT_EQ(second, TransferDisposition::cancel);
    transfer->completeCancelled();
    EXPECT_EQ(outcome(), "Faylga yozib bo'lmadi: File too large. Diskda joy borligini tekshiring.");
    EXPECT_GE(std::filesystem::file_size(part()), 4000u);
}

} // namespace
