/*
 * Drives the model download window through downloading, waiting, failing, stopping, picking a
 * model and installing a local file, with no real network. The window asks the fixture's
 * makeDownloader for a ModelDownloader, whose transfers are fakes that the fixture remembers. A
 * test plays the server through transfer(), then turns platform.mainLoop so that the outcome
 * reaches the window, and finally reads the widgets by object name. The window's two questions,
 * whether to stop and which file to use, are answered from fixture fields that the test sets
 * beforehand. show() has to come first, because the widgets do not exist until then, and
 * expectedBytes has to be set before a download starts.
 */
#include "ui/ModelDownloadWindow.h"

#include "FakePlatform.h"
#include "TinyModelBytes.h"
#include "platform/fake/FakeHttpTransfer.h"
#include "ui/ModelProgressBar.h"

#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

using talqo::FakeHttpTransfer;
using talqo::ModelDownloader;
using talqo::ModelDownloadWindow;
using talqo::ModelDownloadWindowHooks;
using talqo::ModelEntry;
using talqo::ModelProgressBar;
using talqo::TransferError;
using talqo::test::FakePlatform;
using talqo::test::readFile;
using talqo::test::tinyModelBytes;
using talqo::test::writeFile;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The status text takes this colour on an error; tests compare it with the label's palette, so the
// exact RGB values matter.
const QColor kRed(255, 59, 48);

// Animations and timers that run in a window once it has been painted.
int running(QWidget* window)
{
    // grab() renders the widgets even when the window is hidden, so anything that painting starts
    // or stops has happened before the count. processEvents() then delivers what was queued
    // meanwhile.
    window->grab();
    QCoreApplication::processEvents();
    int count = 0;
    // findChildren searches the whole tree below the window, so animations owned by nested widgets
    // count too. Each comparison adds 0 or 1.
    for (const auto* animation : window->findChildren<QAbstractAnimation*>())
        count += animation->state() == QAbstractAnimation::Running;
    for (const auto* timer : window->findChildren<QTimer*>())
        count += timer->isActive();
    return count;
}

// The window over downloaders on fake transfers, with the alert's answer set by the test.
class ModelDownloadWindowTest : public ::testing::Test {
protected:
    ModelDownloadWindowTest()
    {
        // The callback records whether the window was still visible at the moment it ran, which
        // lets a test check the order of closing and reporting. One string is added per call, so a
        // repeated report would show as an extra element.
        window.setOnReady(
            [this] { readyCalls.push_back(window.window()->isVisible() ? "ready while shown" : "ready after close"); });
    }

    // Both paths are the same for each catalogue entry, so whatever is picked, the partial and the
    // finished file land in the same two places under the fake platform's root.
    fs::path part() const { return platform.root / "data/Talqo/models/ggml-tovrastt.bin.part"; }
    fs::path final() const { return platform.root / "data/Talqo/models/ggml-tovrastt.bin"; }

    std::unique_ptr<ModelDownloader> makeDownloader(const ModelEntry& entry)
    {
        // Recorded when the downloader is made, not when a transfer starts, so the list shows
        // which entry the window asked for.
        entries.push_back(entry.id);
        return std::make_unique<ModelDownloader>(
            [this] {
                // The downloader owns the transfer; the fixture keeps a plain pointer to steer it.
                // That pointer must not be used once the downloader has let the transfer go, which
                // is why tests work with the newest one.
                auto transfer = std::make_unique<FakeHttpTransfer>();
                transfers.push_back(transfer.get());
                return transfer;
            },
            ModelDownloader::Target { "https://127.0.0.1/ggml-tovrastt.bin", part(), final(), expectedBytes, "",
                talqo::Digest::Algorithm::sha256, 0 });
    }

    // The configured model first, as a configured build's catalogue has it; without an address only the public ones.
    ModelDownloadWindowHooks hooks(bool addressConfigured = true)
    {
        std::vector<ModelEntry> catalogue = talqo::ModelCatalogue::entries();
        // The flag passed to the window and the catalogue's contents must agree: the configured
        // entry is put in front only when an address is configured.
        if (addressConfigured) {
            ModelEntry configured;
            configured.id = std::string(talqo::ModelCatalogue::kConfiguredId);
            catalogue.insert(catalogue.begin(), configured);
        }
        // The lambdas read stopAnswer and chosenFile when the window calls them, not when the
        // hooks are built, so a test can change an answer after the window exists. The counters
        // show how often the user was asked.
        return { [this](QWidget*) {
                    ++questions;
                    return stopAnswer;
                },
            [this](QWidget*) {
                ++dialogs;
                return chosenFile;
            },
            addressConfigured, catalogue };
    }

    template <class Widget> Widget* item(const char* name) const
    {
        // Gives null when no child has this name and type. window.window() is itself null before
        // the first show(), so the helpers below, which use the result unchecked, need a shown
        // window.
        return window.window()->findChild<Widget*>(QString::fromLatin1(name));
    }
    QString status() const { return item<QLabel>("statusLabel")->text(); }
    // The whole status text, also where the line shows it cut.
    QString fullStatus() const { return item<QLabel>("statusLabel")->toolTip(); }
    // WindowText is the palette role a label draws its text with.
    QColor statusColor() const { return item<QLabel>("statusLabel")->palette().color(QPalette::WindowText); }
    QString note() const { return item<QLabel>("noteLabel")->text(); }
    QString button() const { return item<QPushButton>("actionButton")->text(); }
    ModelProgressBar* bar() const { return item<ModelProgressBar>("bar"); }
    bool busy() const { return bar()->isBusy(); }
    void press() { item<QPushButton>("actionButton")->click(); }
    QPushButton* chooseButton() const { return item<QPushButton>("chooseButton"); }

    // Chooses a file in the window and waits until its installation has ended.
    void choose(const fs::path& file)
    {
        chosenFile = file;
        // The click has to put up the checking message at once: the wait below ends as soon as the
        // status is anything else.
        chooseButton()->click();
        // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
        ASSERT_TRUE(platform.mainLoop.waitUntil(
            [&] { return !readyCalls.empty() || status() != QStringLiteral("Model fayli tekshirilmoqda…"); }));
    }

    // The newest transfer, thus the one of the latest attempt. Needs at least one started
    // download, since back() on an empty vector is undefined.
    FakeHttpTransfer& transfer() { return *transfers.back(); }

    void fail()
    {
        // The server answers 404 and the transfer then ends as cancelled. The window must report
        // the 404, not the cancellation, and does so once the main loop has run.
        transfer().respond(404, 0);
        transfer().completeCancelled();
        platform.mainLoop.runPending();
    }

    // Declared first, so it is constructed before the window and destroyed after it.
    FakePlatform platform;
    // Copied into the target by makeDownloader, so a change affects only downloaders made
    // afterwards.
    std::int64_t expectedBytes = 1'000'000;
    std::vector<FakeHttpTransfer*> transfers;
    // The entry of each downloader made, in order.
    std::vector<std::string> entries;
    // True confirms stopping the download; false keeps it going.
    bool stopAnswer = false;
    int questions = 0;
    // Empty stands for a file dialog closed without a choice.
    std::optional<fs::path> chosenFile;
    int dialogs = 0;
    std::vector<std::string> readyCalls;
    // Declared last because its callbacks use the members above: it is destroyed first, while they
    // are all still alive.
    ModelDownloadWindow window { [this](const ModelEntry& entry) { return makeDownloader(entry); }, hooks() };
};

const QString kNote
    = QStringLiteral("Bu faqat bir marta bajariladi. Model ~785 MB — internet tezligiga qarab 5–20 daqiqa "
                     "olishi mumkin. Ulanish uzilsa, o'sha joydan davom etadi.");
// Stays in place during a retry too, since the kept part still applies then.
const QString kFailureNote
    = QStringLiteral("Yuklangan qism saqlanib qoldi — qayta urinilganda o'sha joydan davom etadi.");

TEST_F(ModelDownloadWindowTest, ShowsTheSixItemsInOrderAndStartsOneDownload)
{
    // The widget is created by the first show(), not by the constructor.
    EXPECT_EQ(window.window(), nullptr);
    window.show();
    QWidget* shown = window.window();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle(), "Talqo");
    EXPECT_GE(shown->width(), 560) << "the design's size is the least";
    EXPECT_GE(shown->height(), 250);
    EXPECT_FALSE(shown->windowFlags() & Qt::WindowCloseButtonHint);

    // Top to bottom; the catalogue and its buttons are hidden while the configured model downloads.
    const char* const order[] = { "icon", "title", "noteLabel", "bar", "statusLabel", "actionButton" };
    // Compares neighbours only, so six names give five pairs; stopping at i + 1 keeps order[i + 1]
    // inside the array.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        const auto* above = item<QWidget>(order[i]);
        const auto* below = item<QWidget>(order[i + 1]);
        ASSERT_NE(above, nullptr) << order[i];
        ASSERT_NE(below, nullptr) << order[i + 1];
        EXPECT_LE(above->geometry().bottom(), below->geometry().top()) << order[i] << " above " << order[i + 1];
    }
    EXPECT_FALSE(item<QWidget>("catalogue")->isVisible());
    EXPECT_FALSE(item<QWidget>("hubButton")->isVisible());
    const auto* action = item<QWidget>("actionButton");
    EXPECT_GT(action->x(), shown->width() / 2) << "the button at the right";
    EXPECT_GE(action->width(), 130);
    EXPECT_EQ(item<QLabel>("title")->text(), "Til modeli yuklab olinmoqda");
    EXPECT_EQ(note(), kNote);
    EXPECT_EQ(status(), "Ulanmoqda…");
    EXPECT_EQ(button(), "Bekor qilish");
    EXPECT_TRUE(busy());

    // Calling show() during a download must not begin another one: the transfer count stays at
    // one.
    window.show();
    EXPECT_EQ(transfers.size(), 1u) << "a second show() only brings the window to the front";
    EXPECT_TRUE(transfer().started());
}

TEST_F(ModelDownloadWindowTest, IconFillsItsSquareKeepingItsProportions)
{
    // Each image is scaled to fit a 56 by 56 square. For 32 by 16 the width sets the factor, 56 /
    // 32 = 1.75, which gives 16 * 1.75 = 28 for the height.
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
        // The window takes its picture from the application icon, so the icon is set before each
        // row builds its own window.
        QApplication::setWindowIcon(QIcon(image));
        ModelDownloadWindow shown { [this](const ModelEntry& entry) { return makeDownloader(entry); }, hooks() };
        shown.show();
        const QPixmap pixmap = shown.window()->findChild<QLabel*>(QStringLiteral("icon"))->pixmap();
        // The size in device-independent units stays the same on a screen with a higher pixel
        // ratio, where the pixmap itself holds more pixels.
        EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), row.shown);
    }
    // The icon belongs to the whole application, so it is cleared to keep the last row's image out
    // of later tests.
    QApplication::setWindowIcon(QIcon());
}

TEST_F(ModelDownloadWindowTest, CloseRequestsAreIgnored)
{
    window.show();
    // close() returns false when the widget refuses the close event, so this covers requests that
    // come without a close button, such as a keyboard shortcut.
    EXPECT_FALSE(window.window()->close());
    EXPECT_TRUE(window.window()->isVisible());
}

TEST_F(ModelDownloadWindowTest, ProgressShowsMegabytesAndTheBar)
{
    window.show();
    transfer().respond(200, expectedBytes);
    // The clock moves before the bytes arrive, giving the speed a known span: 250,000 bytes in 0.4
    // s is 625,000 bytes per second, shown as 0.6 MB/s.
    platform.mainLoop.advance(400ms);
    transfer().send(std::string(250'000, 'm'));
    platform.mainLoop.runPending();
    // A megabyte is 1,000,000 bytes here, and 0.25 is rounded up to 0.3 in the text while the bar
    // keeps the exact fraction.
    EXPECT_EQ(status(), "0.3 MB / 1.0 MB  ·  0.6 MB/s");
    EXPECT_FALSE(busy());
    EXPECT_DOUBLE_EQ(bar()->fraction(), 0.25);

    // A slow window is still shown in megabytes.
    platform.mainLoop.advance(1s);
    // Only the new bytes count for the speed: 1,000 in one second is 0.001 MB/s, shown as 0.0, and
    // the total of 251,000 still reads 0.3 MB.
    transfer().send(std::string(1'000, 'm'));
    platform.mainLoop.runPending();
    EXPECT_EQ(status(), "0.3 MB / 1.0 MB  ·  0.0 MB/s");
}

TEST_F(ModelDownloadWindowTest, ProgressBeyondTheTotalFillsTheBar)
{
    // A total from a content length shorter than what arrives: the bar stays full.
    expectedBytes = 2'000'000;
    window.show();
    // The response's length, not expectedBytes, becomes the shown total. With 1,200,000 bytes
    // received the ratio is 1.2, which the bar limits to 1.0 while the text keeps the true
    // numbers; the speed is 1.2 MB / 0.4 s = 3.0 MB/s.
    transfer().respond(200, 1'000'000);
    platform.mainLoop.advance(400ms);
    transfer().send(std::string(1'200'000, 'm'));
    platform.mainLoop.runPending();
    EXPECT_FALSE(busy());
    EXPECT_DOUBLE_EQ(bar()->fraction(), 1.0);
    EXPECT_EQ(status(), "1.2 MB / 1.0 MB  ·  3.0 MB/s");
}

TEST_F(ModelDownloadWindowTest, FailureShowsTheErrorAndOnlyTheButtonRetries)
{
    window.show();
    fail();
    // Read from the tooltip, which holds the whole message even where the label shows it cut.
    EXPECT_EQ(fullStatus(), "Server javob bermadi (kod 404). Internetni tekshirib, qayta urinib ko'ring.");
    EXPECT_EQ(statusColor(), kRed);
    EXPECT_EQ(note(), kFailureNote);
    EXPECT_EQ(button(), "Qayta urinish");
    EXPECT_FALSE(busy());

    // Showing a failed window again keeps the error and starts nothing; only the button makes a
    // second transfer.
    window.show();
    EXPECT_EQ(transfers.size(), 1u);
    EXPECT_EQ(fullStatus(), "Server javob bermadi (kod 404). Internetni tekshirib, qayta urinib ko'ring.");

    press();
    EXPECT_EQ(questions, 0) << "retrying asks nothing";
    ASSERT_EQ(transfers.size(), 2u);
    EXPECT_TRUE(transfer().started());
    EXPECT_EQ(status(), "Ulanmoqda…");
    EXPECT_NE(statusColor(), kRed);
    // The note is still the failure one, because the retry continues from the kept part, while the
    // status and its colour are reset.
    EXPECT_EQ(note(), kFailureNote);
    EXPECT_EQ(button(), "Bekor qilish");
    EXPECT_TRUE(busy());
    EXPECT_FALSE(chooseButton()->isVisible()) << "no file choice while a download runs";
}

TEST_F(ModelDownloadWindowTest, ARefusedDownloadSaysItsBytesAreGone)
{
    expectedBytes = 4096;
    window.show();
    transfer().respond(200, expectedBytes);
    // The length is exactly what was expected, so the refusal comes from the content: 4096 letters
    // are no model.
    transfer().send(std::string(4096, 'x'));
    transfer().complete();
    platform.mainLoop.runPending();
    EXPECT_EQ(fullStatus(), "Yuklab olingan fayl buzilgan, u o'chirildi. Qayta urinib ko'ring.");
    // The note must differ from the usual failure note, since with the file deleted there is
    // nothing to resume.
    EXPECT_EQ(note(), "Yuklangan fayl o'chirildi — qayta urinish boshidan boshlanadi.");
    EXPECT_EQ(button(), "Qayta urinish");
    EXPECT_FALSE(fs::exists(part()));
    EXPECT_FALSE(fs::exists(final()));
}

TEST_F(ModelDownloadWindowTest, StoppingClosesTheWindowAndALaterShowResumes)
{
    window.show();
    transfer().respond(200, expectedBytes);
    transfer().send(std::string(100, 'm'));
    stopAnswer = true;
    // The button asks first, and the positive answer both requests the cancel and hides the
    // window, before the transfer has confirmed that it ended.
    press();
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(transfer().cancelRequested());
    EXPECT_FALSE(window.window()->isVisible());
    EXPECT_EQ(running(window.window()), 0) << "a closed window animates nothing";
    // Only now does the cancelled transfer end. Its late result must not turn the hidden window
    // into the error state with a retry button.
    transfer().completeCancelled();
    platform.mainLoop.runPending();
    EXPECT_EQ(button(), "Bekor qilish") << "a cancelled attempt reports nothing";

    window.show();
    ASSERT_EQ(transfers.size(), 2u);
    // The 100 bytes received before the stop are in the partial file, so the new transfer asks for
    // the rest from offset 100.
    EXPECT_EQ(transfer().header("Range"), "bytes=100-");
    EXPECT_EQ(status(), "Ulanmoqda…");
    EXPECT_TRUE(busy());
    EXPECT_TRUE(window.window()->isVisible());
}

TEST_F(ModelDownloadWindowTest, KeepingOnChangesNothing)
{
    window.show();
    stopAnswer = false;
    // The question is asked, but a negative answer must leave the same transfer running and the
    // window open.
    press();
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(transfer().cancelRequested());
    EXPECT_TRUE(window.window()->isVisible());
    EXPECT_EQ(button(), "Bekor qilish");
    EXPECT_EQ(transfers.size(), 1u);
}

TEST_F(ModelDownloadWindowTest, SuccessClosesTheWindowBeforeOnReady)
{
    // Must equal the size of the bytes sent below, and be set before show() makes the downloader.
    expectedBytes = static_cast<std::int64_t>(tinyModelBytes().size());
    window.show();
    transfer().respond(200, expectedBytes);
    transfer().send(tinyModelBytes());
    transfer().complete();
    platform.mainLoop.runPending();
    // One element proves a single report, and its text proves that the window was already hidden,
    // so the callback can open other windows without this one in the way.
    EXPECT_EQ(readyCalls, std::vector<std::string> { "ready after close" });
    EXPECT_EQ(status(), "Tayyor!");
    EXPECT_DOUBLE_EQ(bar()->fraction(), 1.0);
}

TEST_F(ModelDownloadWindowTest, OnlyARunningDownloadAnimates)
{
    // An idle window must cost nothing: no animation or timer once an attempt has ended or waits.
    const struct {
        // Each row brings a freshly started transfer to one state in which nothing more is moving,
        // be it an end or a wait.
        const char* label;
        std::function<void(FakeHttpTransfer&)> end;
    } rows[] = {
        { "failed before any byte",
            [](FakeHttpTransfer& t) {
                t.complete(TransferError { false, 7, "refused" });
            } },
        { "failed after some bytes",
            [](FakeHttpTransfer& t) {
                t.respond(200, 1'000'000);
                t.send(std::string(300'000, 'm'));
                t.complete(TransferError { false, 56, "dropped" });
            } },
        { "waiting for the network", [](FakeHttpTransfer& t) { t.waitForNetwork(); } },
        { "finished",
            [](FakeHttpTransfer& t) {
                t.respond(200, -1);
                t.send(tinyModelBytes());
                t.complete();
            } },
    };
    expectedBytes = static_cast<std::int64_t>(tinyModelBytes().size());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // Clears the partial file or the installed model of the previous row, so that each
        // download starts from nothing.
        fs::remove_all(part().parent_path());
        // Each row has its own window; transfer() then means the one this window's show() has just
        // started.
        ModelDownloadWindow shown { [this](const ModelEntry& entry) { return makeDownloader(entry); }, hooks() };
        shown.show();
        const auto* shownBar = shown.window()->findChild<ModelProgressBar*>(QStringLiteral("bar"));
        // Makes sure that there was an animation to stop, otherwise the zero below would prove
        // little.
        EXPECT_TRUE(shownBar->isAnimating()) << "busy while connecting";
        row.end(transfer());
        platform.mainLoop.runPending();
        EXPECT_FALSE(shownBar->isBusy());
        EXPECT_EQ(running(shown.window()), 0);
    }
}

TEST_F(ModelDownloadWindowTest, WaitingForTheNetworkIsShownWithAStillBar)
{
    window.show();
    // Waiting is not a failure: the download stays alive, so the button still offers to cancel and
    // not to retry.
    transfer().waitForNetwork();
    platform.mainLoop.runPending();
    EXPECT_EQ(status(), "Internet aloqasi kutilmoqda…");
    EXPECT_FALSE(busy());
    EXPECT_EQ(running(window.window()), 0);
    EXPECT_EQ(button(), "Bekor qilish");

    // The network is back: progress takes over.
    transfer().respond(200, expectedBytes);
    platform.mainLoop.advance(400ms);
    transfer().send(std::string(250'000, 'm'));
    platform.mainLoop.runPending();
    EXPECT_EQ(status(), "0.3 MB / 1.0 MB  ·  0.6 MB/s");
}

TEST_F(ModelDownloadWindowTest, ALongErrorIsShownWholeOnMoreLinesAndInTheTooltipAndTheLog)
{
    const std::string error = "Failed to connect to models.example.org port 443 after 129402 ms: Couldn't connect "
                              "to server, because the route to the host was not there at all";
    window.show();
    transfer().complete(TransferError { false, 7, error });
    platform.mainLoop.runPending();
    auto* label = item<QLabel>("statusLabel");
    // The label holds the full text here, so the message is wrapped and not shortened.
    EXPECT_EQ(status().toStdString(), error);
    EXPECT_TRUE(label->wordWrap());
    // heightForWidth gives the height the wrapped text needs at the label's present width; the
    // label must be at least that tall.
    EXPECT_LE(label->heightForWidth(label->width()), label->height()) << "no line cut off";
    EXPECT_EQ(label->toolTip().toStdString(), error);
    EXPECT_TRUE(platform.systemLog.contains("[tovra] model: XATO — " + error));
}

TEST_F(ModelDownloadWindowTest, AnUnconfiguredBuildOffersTheCatalogueAndDownloadsOnlyWhatIsPicked)
{
    // A second window is needed because the fixture's own one was built with a configured address.
    // It shares the fixture's fakes, answers and records.
    ModelDownloadWindow unconfigured { [this](const ModelEntry& entry) { return makeDownloader(entry); },
        hooks(false) };
    unconfigured.setOnReady([this] { readyCalls.push_back("ready"); });
    unconfigured.show();
    QWidget* shown = unconfigured.window();
    // Without an address, show() only offers a choice; no transfer exists until the button is
    // pressed.
    EXPECT_TRUE(transfers.empty());
    EXPECT_EQ(shown->findChild<QLabel*>(QStringLiteral("title"))->text(), "Modelni tanlang");
    auto* list = shown->findChild<QComboBox*>(QStringLiteral("catalogue"));
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), static_cast<int>(talqo::ModelCatalogue::entries().size()));
    EXPECT_EQ(list->currentData().toString(), "uz-small-q5_0") << "preselected";
    EXPECT_EQ(list->currentText(),
        "uz-small-q5_0 — 175.1 MB, small: protsessorda tez, o'zbekcha WER 23,65 % (Common Voice 11, test), "
        "FLEURS 47,15 % · Apache-2.0");
    EXPECT_FALSE(shown->findChild<QPushButton*>(QStringLiteral("hubButton"))->isVisible())
        << "nothing to add from the Hub without a way to import";
    auto* action = shown->findChild<QPushButton*>(QStringLiteral("actionButton"));
    EXPECT_TRUE(action->isVisible());
    EXPECT_EQ(action->text(), "Yuklab olish");
    auto* choice = shown->findChild<QPushButton*>(QStringLiteral("chooseButton"));
    EXPECT_TRUE(choice->isVisible());
    EXPECT_EQ(choice->text(), "Model faylini tanlash…");
    EXPECT_FALSE(shown->findChild<ModelProgressBar*>(QStringLiteral("bar"))->isVisible());
    EXPECT_TRUE(platform.systemLog.contains("[tovra] model: model manzili sozlanmagan — katalog taklif qilinadi"));
    unconfigured.show();
    EXPECT_TRUE(transfers.empty()) << "showing again downloads nothing either";

    // Looks the entry up by its id, stored as item data, so the test depends neither on the list's
    // order nor on its display text.
    list->setCurrentIndex(list->findData(QStringLiteral("small")));
    action->click();
    EXPECT_EQ(entries, std::vector<std::string> { "small" });
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(shown->findChild<ModelProgressBar*>(QStringLiteral("bar"))->isVisible());
    EXPECT_EQ(action->text(), "Bekor qilish");
    EXPECT_EQ(shown->findChild<QLabel*>(QStringLiteral("noteLabel"))->text(),
        "small (488.6 MB) bir marta yuklab olinadi. Ulanish uzilsa, o'sha joydan davom etadi.");

    // Stopped: the next show offers the list again, the last pick still selected.
    stopAnswer = true;
    // The same button now means cancel, and stopAnswer confirms it, so the window closes before it
    // is shown again.
    action->click();
    unconfigured.show();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentData().toString(), "small");
    EXPECT_EQ(action->text(), "Yuklab olish");

    EXPECT_EQ(talqo::ModelStore::chosenId(), "") << "nothing is chosen before it is in place";
    // The second press makes a new downloader, which picks up this size; the stopped one had the
    // default.
    expectedBytes = static_cast<std::int64_t>(tinyModelBytes().size());
    action->click();
    // The id appears twice because each started download asks for a downloader anew.
    EXPECT_EQ(entries, (std::vector<std::string> { "small", "small" }));
    transfer().respond(200, expectedBytes);
    transfer().send(tinyModelBytes());
    transfer().complete();
    platform.mainLoop.runPending();
    EXPECT_EQ(readyCalls, std::vector<std::string> { "ready" });
    EXPECT_FALSE(shown->isVisible());
    // The choice is stored once the model is installed, so neither the pick nor the stopped
    // download had changed it.
    EXPECT_EQ(talqo::ModelStore::chosenId(), "small");
}

TEST_F(ModelDownloadWindowTest, AChosenModelFileIsInstalledAndTheWindowSucceeds)
{
    const fs::path model = platform.home() / "whisper-uz.bin";
    writeFile(model, tinyModelBytes());
    window.show();
    // The configured window hides the file choice during a download, so the download has to fail
    // before a file can be chosen.
    fail();
    EXPECT_TRUE(chooseButton()->isVisible()) << "offered after a failed download";
    choose(model);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(readyCalls, std::vector<std::string> { "ready after close" });
    EXPECT_EQ(status(), "Tayyor!");
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the binary contents of both
    // files.
    EXPECT_TRUE(readFile(final()) == tinyModelBytes());
    EXPECT_FALSE(fs::exists(part()));
}

TEST_F(ModelDownloadWindowTest, ARefusedFileShowsItsMessageAndLeavesNothingUnderTheFinalName)
{
    const std::string model = tinyModelBytes();
    std::string mutated = model;
    mutated[0] = 'X'; // the magic number
    const fs::path folder = platform.home() / "picked";
    // The first 4096 bytes are a genuine start of a model, so this file must be refused for what
    // is missing after them.
    writeFile(folder / "cut.bin", model.substr(0, 4096));
    writeFile(folder / "mutated.bin", mutated);
    fs::create_directories(folder / "folder.bin");
    // The link's target is never created, so opening it fails with “No such file or directory”
    // whatever rights the user running the tests has.
    fs::create_symlink(folder / "nowhere.bin", folder / "unreadable.bin");
    // Begins with the closing quotation mark because each row puts the opening one and the file
    // name in front.
    const std::string notAModel
        = "” Talqo ishlata oladigan whisper.cpp modeli emas yoki to'liq emas. Boshqa faylni tanlang.";
    const struct {
        const char* label;
        fs::path file;
        std::string message;
    } rows[] = {
        { "truncated model", folder / "cut.bin", "“cut.bin" + notAModel },
        { "mutated model", folder / "mutated.bin", "“mutated.bin" + notAModel },
        { "a directory", folder / "folder.bin", "“folder.bin” fayl emas. Model faylini tanlang." },
        { "unreadable file", folder / "unreadable.bin",
            "Faylni o'qib bo'lmadi: “unreadable.bin” (No such file or directory)." },
    };
    // One window serves all the rows, so each row after the first also shows that a refusal leaves
    // the file choice usable.
    ModelDownloadWindow unconfigured { [this](const ModelEntry& entry) { return makeDownloader(entry); },
        hooks(false) };
    unconfigured.show();
    auto* label = unconfigured.window()->findChild<QLabel*>(QStringLiteral("statusLabel"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        chosenFile = row.file;
        unconfigured.window()->findChild<QPushButton*>(QStringLiteral("chooseButton"))->click();
        // The check finishes on the main loop, so the test waits until the checking message has
        // been replaced by the result.
        ASSERT_TRUE(platform.mainLoop.waitUntil(
            [&] { return label->text() != QStringLiteral("Model fayli tekshirilmoqda…"); }));
        EXPECT_EQ(label->toolTip().toStdString(), row.message);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), kRed);
        // Neither name may exist after a refusal: a leftover final file could pass for an
        // installed model, and a leftover part for a download to resume.
        EXPECT_FALSE(fs::exists(final()));
        EXPECT_FALSE(fs::exists(part()));
        EXPECT_TRUE(unconfigured.window()->isVisible());
        EXPECT_TRUE(unconfigured.window()->findChild<QPushButton*>(QStringLiteral("chooseButton"))->isEnabled());
    }
    EXPECT_TRUE(readyCalls.empty());
    EXPECT_TRUE(transfers.empty());
}

TEST_F(ModelDownloadWindowTest, CancellingTheFileDialogChangesNothing)
{
    window.show();
    fail();
    const QString before = status();
    // An empty answer is what the dialog hook gives when the user cancels.
    chosenFile.reset();
    chooseButton()->click();
    EXPECT_EQ(dialogs, 1);
    // Gives work wrongly started by the click a chance to show its effect before the state is
    // compared.
    platform.mainLoop.runPending();
    EXPECT_EQ(status(), before);
    EXPECT_EQ(button(), "Qayta urinish");
    EXPECT_EQ(transfers.size(), 1u);
    EXPECT_TRUE(readyCalls.empty());
    EXPECT_FALSE(fs::exists(final()));
}

} // namespace
