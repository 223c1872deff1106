#include "ui/ModelDownloadWindow.h"

#include "FakePlatform.h"
#include "platform/fake/FakeHttpTransfer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>

using talqo::FakeHttpTransfer;
using talqo::ModelDownloader;
using talqo::ModelDownloadWindow;
using talqo::test::FakePlatform;
using talqo::test::writeFile;
using namespace std::chrono_literals;

namespace {

const QColor kRed(255, 59, 48);

// The window over downloaders on fake transfers, with the alert's answer set by the test.
class ModelDownloadWindowTest : public ::testing::Test {
protected:
    ModelDownloadWindowTest()
    {
        window.setOnReady(
            [this] { readyCalls.push_back(window.window()->isVisible() ? "ready while shown" : "ready after close"); });
    }

    std::filesystem::path part() const { return platform.root / "data/Talqo/models/ggml-tovrastt.bin.part"; }

    std::unique_ptr<ModelDownloader> makeDownloader()
    {
        auto transfer = std::make_unique<FakeHttpTransfer>();
        transfers.push_back(transfer.get());
        return std::make_unique<ModelDownloader>(std::move(transfer),
            ModelDownloader::Target { "https://127.0.0.1/ggml-tovrastt.bin", part(),
                platform.root / "data/Talqo/models/ggml-tovrastt.bin", expectedBytes });
    }

    template <class Widget> Widget* item(const char* name) const
    {
        return window.window()->findChild<Widget*>(QString::fromLatin1(name));
    }
    QString status() const { return item<QLabel>("statusLabel")->text(); }
    QColor statusColor() const { return item<QLabel>("statusLabel")->palette().color(QPalette::WindowText); }
    QString note() const { return item<QLabel>("noteLabel")->text(); }
    QString button() const { return item<QPushButton>("actionButton")->text(); }
    QProgressBar* bar() const { return item<QProgressBar>("bar"); }
    bool busy() const { return bar()->maximum() == 0; }
    void press() { item<QPushButton>("actionButton")->click(); }

    FakeHttpTransfer& transfer() { return *transfers.back(); }

    void fail()
    {
        transfer().respond(404, 0);
        transfer().completeCancelled();
        platform.mainLoop.runPending();
    }

    FakePlatform platform;
    std::int64_t expectedBytes = 1'000'000;
    std::vector<FakeHttpTransfer*> transfers;
    bool stopAnswer = false;
    int questions = 0;
    std::vector<std::string> readyCalls;
    ModelDownloadWindow window { [this] { return makeDownloader(); },
        [this](QWidget*) {
            ++questions;
            return stopAnswer;
        } };
};

const QString kNote
    = QStringLiteral("Bu faqat bir marta bajariladi. Model ~785 MB — internet tezligiga qarab 5–20 daqiqa "
                     "olishi mumkin. Ulanish uzilsa, o'sha joydan davom etadi.");
const QString kFailureNote
    = QStringLiteral("Yuklangan qism saqlanib qoldi — qayta urinilganda o'sha joydan davom etadi.");

TEST_F(ModelDownloadWindowTest, ShowsTheSixItemsAtTheirFramesAndStartsOneDownload)
{
    EXPECT_EQ(window.window(), nullptr);
    window.show();
    QWidget* shown = window.window();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), "Talqo");
    EXPECT_EQ(shown->size(), QSize(460, 250));
    EXPECT_FALSE(shown->windowFlags() & Qt::WindowCloseButtonHint);

    // Bottom-left frames moved to Qt's top-left origin: y = 250 - y - h.
    const struct {
        const char* name;
        QRect frame;
    } items[] = {
        { "icon", QRect(202, 22, 56, 56) },
        { "title", QRect(20, 86, 420, 22) },
        { "noteLabel", QRect(30, 116, 400, 34) },
        { "bar", QRect(30, 154, 400, 12) },
        { "statusLabel", QRect(30, 172, 400, 16) },
        { "actionButton", QRect(300, 200, 130, 30) },
    };
    for (const auto& row : items) {
        const auto* widget = item<QWidget>(row.name);
        ASSERT_NE(widget, nullptr) << row.name;
        EXPECT_EQ(widget->geometry(), row.frame) << row.name;
    }
    EXPECT_EQ(item<QLabel>("title")->text(), "Til modeli yuklab olinmoqda");
    EXPECT_EQ(note(), kNote);
    EXPECT_EQ(status(), "Ulanmoqda…");
    EXPECT_EQ(button(), "Bekor qilish");
    EXPECT_TRUE(busy());

    window.show();
    EXPECT_EQ(transfers.size(), 1u) << "a second show() only brings the window to the front";
    EXPECT_TRUE(transfer().started());
}

TEST_F(ModelDownloadWindowTest, IconFillsItsSquareKeepingItsProportions)
{
    const struct {
        const char* label;
        QSize image;
        QSize shown;
    } cases[] = {
        { "small square icon is scaled up", QSize(16, 16), QSize(56, 56) },
        { "large square icon is scaled down", QSize(256, 256), QSize(56, 56) },
        { "wide icon keeps its proportions", QSize(32, 16), QSize(56, 28) },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        QPixmap image(row.image);
        image.fill(Qt::darkBlue);
        QApplication::setWindowIcon(QIcon(image));
        ModelDownloadWindow shown { [this] { return makeDownloader(); }, [](QWidget*) { return false; } };
        shown.show();
        const QPixmap pixmap = shown.window()->findChild<QLabel*>(QStringLiteral("icon"))->pixmap();
        EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), row.shown);
    }
    QApplication::setWindowIcon(QIcon());
}

TEST_F(ModelDownloadWindowTest, CloseRequestsAreIgnored)
{
    window.show();
    EXPECT_FALSE(window.window()->close());
    EXPECT_TRUE(window.window()->isVisible());
}

TEST_F(ModelDownloadWindowTest, ProgressShowsMegabytesAndTheBar)
{
    window.show();
    transfer().respond(200, expectedBytes);
    platform.mainLoop.advance(400ms);
    transfer().send(std::string(250'000, 'm'));
    platform.mainLoop.runPending();
    EXPECT_EQ(status(), "0.3 MB / 1.0 MB  ·  0.6 MB/s");
    EXPECT_FALSE(busy());
    EXPECT_EQ(bar()->value(), bar()->maximum() / 4);

    // A slow window is still shown in megabytes.
    platform.mainLoop.advance(1s);
    transfer().send(std::string(1'000, 'm'));
    platform.mainLoop.runPending();
    EXPECT_EQ(status(), "0.3 MB / 1.0 MB  ·  0.0 MB/s");
}

TEST_F(ModelDownloadWindowTest, ProgressOutsideTheTotalKeepsTheBarInRange)
{
    const struct {
        const char* label;
        std::int64_t total;
        std::size_t bytes;
        int barValue; // of the bar's maximum, in per cent
        QString status;
    } cases[] = {
        // A server that gives no length and sends more than expected: the bar stays full.
        { "more than the total", 1'000'000, 1'200'000, 100, "1.2 MB / 1.0 MB  ·  3.0 MB/s" },
        { "no total", 0, 250'000, 0, "0.3 MB / 0.0 MB  ·  0.6 MB/s" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        expectedBytes = row.total;
        ModelDownloadWindow shown { [this] { return makeDownloader(); }, [](QWidget*) { return false; } };
        shown.show();
        transfer().respond(200, -1);
        platform.mainLoop.advance(400ms);
        transfer().send(std::string(row.bytes, 'm'));
        platform.mainLoop.runPending();
        auto* shownBar = shown.window()->findChild<QProgressBar*>(QStringLiteral("bar"));
        EXPECT_NE(shownBar->maximum(), 0) << "determinate";
        EXPECT_EQ(shownBar->value(), shownBar->maximum() * row.barValue / 100);
        EXPECT_EQ(shown.window()->findChild<QLabel*>(QStringLiteral("statusLabel"))->text(), row.status);
    }
}

TEST_F(ModelDownloadWindowTest, FailureShowsTheErrorAndOnlyTheButtonRetries)
{
    window.show();
    fail();
    EXPECT_EQ(status(), "Server javob bermadi (kod 404). Internetni tekshirib, qayta urinib ko'ring.");
    EXPECT_EQ(statusColor(), kRed);
    EXPECT_EQ(note(), kFailureNote);
    EXPECT_EQ(button(), "Qayta urinish");
    EXPECT_FALSE(busy());

    window.show();
    EXPECT_EQ(transfers.size(), 1u);
    EXPECT_EQ(status(), "Server javob bermadi (kod 404). Internetni tekshirib, qayta urinib ko'ring.");

    press();
    EXPECT_EQ(questions, 0) << "retrying asks nothing";
    ASSERT_EQ(transfers.size(), 2u);
    EXPECT_TRUE(transfer().started());
    EXPECT_EQ(status(), "Ulanmoqda…");
    EXPECT_NE(statusColor(), kRed);
    EXPECT_EQ(note(), kFailureNote);
    EXPECT_EQ(button(), "Bekor qilish");
    EXPECT_TRUE(busy());
}

TEST_F(ModelDownloadWindowTest, StoppingClosesTheWindowAndALaterShowResumes)
{
    window.show();
    transfer().respond(200, expectedBytes);
    transfer().send(std::string(100, 'm'));
    stopAnswer = true;
    press();
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(transfer().cancelRequested());
    EXPECT_FALSE(window.window()->isVisible());
    transfer().completeCancelled();
    platform.mainLoop.runPending();
    EXPECT_EQ(button(), "Bekor qilish") << "a cancelled attempt reports nothing";

    window.show();
    ASSERT_EQ(transfers.size(), 2u);
    EXPECT_EQ(transfer().header("Range"), "bytes=100-");
    EXPECT_EQ(status(), "Ulanmoqda…");
    EXPECT_TRUE(busy());
    EXPECT_TRUE(window.window()->isVisible());
}

TEST_F(ModelDownloadWindowTest, KeepingOnChangesNothing)
{
    window.show();
    stopAnswer = false;
    press();
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(transfer().cancelRequested());
    EXPECT_TRUE(window.window()->isVisible());
    EXPECT_EQ(button(), "Bekor qilish");
    EXPECT_EQ(transfers.size(), 1u);
}

TEST_F(ModelDownloadWindowTest, SuccessClosesTheWindowBeforeOnReady)
{
    expectedBytes = 10;
    window.show();
    transfer().respond(200, 10);
    transfer().send("0123456789");
    transfer().complete();
    platform.mainLoop.runPending();
    EXPECT_EQ(readyCalls, std::vector<std::string> { "ready after close" });
    EXPECT_EQ(status(), "Tayyor!");
    EXPECT_EQ(bar()->value(), bar()->maximum());
}

} // namespace
