/*
 * Drives a whole application delegate against fake platform services and checks what comes out:
 * visible windows, menu titles, hotkey registrations, settings and log lines. The fixture installs
 * the fakes before a test launches a delegate, and launching also runs the main loop's pending
 * work. A second fixture adds audio capture, converters and a placed model, so that takes can
 * start. Tests that press the hotkey run the pending work again before they look at the result.
 */
#include "app/shell/AppDelegate.h"
#include "FakePlatform.h"
#include "history/KeptTakes.h"
#include "hotkey/HotKeyStore.h"
#include "platform/fake/FakeAudioCapture.h"
#include "platform/fake/FakeAudioConverters.h"
#include "platform/fake/FakeAudioHardware.h"
#include "platform/fake/FakeFileDialogs.h"
#include "platform/fake/FakeHotKeyRegistrar.h"
#include "platform/fake/FakeHttpTransfer.h"
#include "platform/fake/FakeInputTrust.h"
#include "platform/fake/FakeKeyCapture.h"
#include "platform/fake/FakeLoginItems.h"
#include "platform/fake/FakeMicrophoneAccess.h"
#include "platform/fake/ScriptedMediaReaders.h"
#include "recognition/WhisperRecognizer.h"
#include "ui/SettingsWindow.h"
#include "ui/WelcomeWindow.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace talqo {
namespace {

// A null window counts as not visible.
bool visible(const QWidget* window)
{
    return window && window->isVisible();
}

class AppDelegateTest : public ::testing::Test {
protected:
    // The QApplication outlives each test, so a window left open here would still be among its
    // top-level widgets in the next one.
    ~AppDelegateTest() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->hide();
    }

    // Has to be called before launch: a start that finds no model brings up the download window
    // instead of the welcome.
    void placeModel() { test::writeFile(platform.root / "resources" / "ggml-tovrastt.bin", "model"); }

    // The shortcut is handed over before start, because start can already open the welcome window
    // that shows it. Pending main loop work then runs, so the caller sees the state after startup.
    std::unique_ptr<AppDelegate> launch(std::optional<std::string> waylandShortcut = std::nullopt)
    {
        auto delegate = std::make_unique<AppDelegate>(media, dialogs, [](const talqo::ModelEntry&) {
            return std::make_unique<ModelDownloader>([] { return std::make_unique<FakeHttpTransfer>(); });
        });
        delegate->setWaylandShortcut(std::move(waylandShortcut));
        delegate->start();
        platform.mainLoop.runPending();
        return delegate;
    }

    // Tests find menu entries by position: dictation is the first action, retry the second and
    // quit the last. Moving an entry in the menu breaks them.
    std::string dictationTitle(AppDelegate& delegate) const
    {
        return delegate.statusMenu()->menu().actions().front()->text().toStdString();
    }

    // The order of these members matters: each Install refers to the fake declared just above it,
    // and members are destroyed in reverse, so an installation goes before its fake does.
    test::FakePlatform platform;
    FakeAudioHardware hardware;
    Install<AudioHardware> installHardware { hardware };
    FakeHotKeyRegistrar registrar;
    Install<HotKeyRegistrar> installRegistrar { registrar };
    FakeKeyCapture keyCapture;
    Install<KeyCapture> installKeyCapture { keyCapture };
    FakeInputTrust trust;
    Install<InputTrust> installTrust { trust };
    FakeLoginItems loginItems;
    Install<LoginItems> installLoginItems { loginItems };
    FakeMicrophoneAccess microphone;
    Install<MicrophoneAccess> installMicrophone { microphone };
    ScriptedMediaReaders media { {} };
    FakeFileDialogs dialogs;
};

// With a microphone that records, for takes to start.
class AppDelegateTakeTest : public AppDelegateTest {
protected:
    // Makes launch behave like a later start with a model, so neither the welcome nor the download
    // window comes up. At 16000 Hz and one channel, 16000 delivered samples are one second of
    // sound.
    AppDelegateTakeTest()
    {
        capture.format = AudioFormat { 16000.0, 1 };
        platform.settings.rawSet("didOnboard", true);
        placeModel();
    }

    // A started take has the shared recognizer load the model on its own
    // thread, which logs: it is done before this test's services go.
    void TearDown() override { WhisperRecognizer::shared().releaseNow(); }

    // Waits until the recorder's answer to a start has reached the cycle.
    bool recordingStarted()
    {
        // The log line is the signal waited for, so rewording it in the application breaks the
        // tests that start a take.
        return platform.mainLoop.waitUntil(
            [this] { return platform.systemLog.contains("[tovra] record start ok=true"); });
    }

    FakeAudioCapture capture;
    FakeAudioConverters converters;
    Install<AudioCapture> installCapture { capture };
    Install<AudioConverters> installConverters { converters };
};

TEST_F(AppDelegateTest, FirstLaunchWithoutAModelShowsOnlyTheDownloadWindow)
{
    auto delegate = launch();
    EXPECT_TRUE(visible(delegate->modelDownload().window()));
    // Stays false so that the first launch that does find a model still shows the welcome.
    EXPECT_FALSE(platform.settings.boolean("didOnboard"));
    EXPECT_TRUE(loginItems.calls.empty());
    EXPECT_EQ(dictationTitle(*delegate), "Diktovka  (Ctrl+Alt+D)");
    // The whole call log is compared, so a second registration would fail here. 0x64 is the keysym
    // of d, and 0xc is Control and Alt, matching the title above.
    EXPECT_EQ(registrar.calls(), "install register(0x64,0xc)=0");
}

TEST_F(AppDelegateTest, WithoutAModelTheHotkeyAFileAndTheMenuBringTheDownloadWindowBack)
{
    auto delegate = launch();
    QWidget* window = delegate->modelDownload().window();
    const std::vector<std::function<void()>> ways = {
        [&] {
            // A failed ASSERT leaves only this lambda; the visibility check in the loop still
            // runs.
            ASSERT_TRUE(registrar.press());
            platform.mainLoop.runPending();
        },
        [&] { delegate->handle({ .toggle = false, .files = { "/music/dars.mp3" } }); },
        [&] { delegate->openFileTranscribe(); },
        [&] { delegate->statusMenu()->menu().actions().front()->trigger(); },
    };
    // The window is hidden before each way, so it can be visible afterwards only because that way
    // brought it back.
    for (const auto& way : ways) {
        window->hide();
        way();
        EXPECT_TRUE(visible(window));
    }
    EXPECT_TRUE(dialogs.calls().empty()) << "no file dialog without a model";
}

TEST_F(AppDelegateTest, FirstLaunchWithTheModelOnboardsOnceAndLaterLaunchesRecheckTrust)
{
    placeModel();
    {
        // This scope destroys the first delegate before the second is launched. The fake settings
        // live on in the fixture and carry didOnboard over to the later launch.
        auto delegate = launch();
        EXPECT_TRUE(visible(delegate->welcome().window()));
        EXPECT_EQ(delegate->welcome().hotkeyText(), "Ctrl+Alt+D");
        EXPECT_TRUE(platform.settings.boolean("didOnboard"));
        EXPECT_EQ(loginItems.calls, std::vector<bool> { true });
        EXPECT_EQ(trust.prompts, 0);
    }
    auto later = launch();
    EXPECT_FALSE(visible(later->welcome().window()));
    // Still the single entry of the first launch: the login item is requested while onboarding and
    // not again.
    EXPECT_EQ(loginItems.calls, std::vector<bool> { true });
    // Onboarding left the count at 0, so this one prompt comes from the later launch.
    EXPECT_EQ(trust.prompts, 1);
}

TEST_F(AppDelegateTest, TheOnboardingWelcomeShowsTheWaylandShortcutCommand)
{
    placeModel();
    auto delegate = launch("talqo --toggle");
    QWidget* window = delegate->welcome().window();
    ASSERT_TRUE(visible(window));
    // Looked up by object name, so renaming the label in the window makes this null; the ASSERT
    // below stops the test before it is used.
    const auto* command = window->findChild<QLabel*>(QStringLiteral("waylandCommand"));
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->isVisible());
    EXPECT_EQ(command->text(), "talqo --toggle");
}

TEST_F(AppDelegateTest, ARefusedLoginItemDoesNotStopTheWelcome)
{
    placeModel();
    loginItems.refusal = "Permission denied";
    auto delegate = launch();
    EXPECT_TRUE(visible(delegate->welcome().window()));
    // The refusal must not keep this false, or the next launch would onboard again.
    EXPECT_TRUE(platform.settings.boolean("didOnboard"));
}

TEST_F(AppDelegateTest, ASavedHotkeyIsStoredRegisteredAndRetitlesTheMenuAtOnce)
{
    placeModel();
    platform.settings.setBoolean("didOnboard", true);
    auto delegate = launch();
    delegate->openSettings();
    QWidget* window = delegate->settings().window();
    ASSERT_TRUE(visible(window));

    window->findChild<QPushButton*>(QStringLiteral("hotkeyButton"))->click();
    // Keys go to the widget with the focus, as typed ones would, or to the window itself when
    // nothing in it has the focus.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    const auto modifiers = Qt::ControlModifier | Qt::AltModifier;
    // The fake key capture stores the keysym (0x78 is x); 0x0c is Control and Alt in the X state.
    QKeyEvent shortcutCheck(QEvent::ShortcutOverride, Qt::Key_X, modifiers, 0, 0x78, 0x0c, QStringLiteral("\x18"));
    // A QKeyEvent is constructed as accepted. Qt sends a shortcut override unaccepted, so that
    // accepting it means the receiver claims the key for itself.
    shortcutCheck.setAccepted(false);
    QApplication::sendEvent(target, &shortcutCheck);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, modifiers, 0, 0x78, 0x0c, QStringLiteral("\x18"));
    QApplication::sendEvent(target, &press);
    EXPECT_EQ(dictationTitle(*delegate), "Diktovka  (Ctrl+Alt+D)") << "only a save retitles";
    window->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();

    EXPECT_EQ(dictationTitle(*delegate), "Diktovka  (Ctrl+Alt+X)");
    EXPECT_EQ(HotKeyStore::load().displayString(), "Ctrl+Alt+X");
    // Searched for rather than compared whole, because the log also holds the calls made at
    // launch.
    EXPECT_NE(registrar.calls().find("register(0x78,0xc)=0"), std::string::npos) << registrar.calls();

    delegate->openWelcome();
    EXPECT_EQ(delegate->welcome().hotkeyText(), "Ctrl+Alt+X");
}

TEST_F(AppDelegateTest, AccessibilityEntryRechecksAndShowsThePermissionRows)
{
    placeModel();
    platform.settings.setBoolean("didOnboard", true);
    auto delegate = launch();
    // Launching with didOnboard set already prompts once, so the test compares with the count
    // before the call instead of a fixed number.
    const int before = trust.prompts;
    delegate->checkPermissions();
    EXPECT_EQ(trust.prompts, before + 1);
    EXPECT_TRUE(visible(delegate->welcome().window()));
}

TEST_F(AppDelegateTest, QuitEndsTheLoopEvenWithTheDownloadWindowOpen)
{
    auto delegate = launch();
    ASSERT_TRUE(visible(delegate->modelDownload().window()));
    // Quitting ends the running event loop with code 0, while the 5 s timer ends it with 1, so the
    // result of exec tells them apart. The trigger is queued because a quit before exec would have
    // no loop to end.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] { delegate->statusMenu()->menu().actions().back()->trigger(); });
    QTimer::singleShot(5000, &loop, [&] { loop.exit(1); });
    EXPECT_EQ(loop.exec(), 0) << "the loop was still running 5 s after Chiqish";
}

} // namespace
} // namespace talqo

namespace talqo {
namespace {

using namespace std::chrono_literals;

TEST_F(AppDelegateTakeTest, EscapeIsGrabbedOnlyWhileATakeCanBeCancelledAndCancelsIt)
{
    auto delegate = launch();
    EXPECT_FALSE(registrar.escapeGrabbed()) << "idle: Escape belongs to the focused window";
    ASSERT_TRUE(registrar.press());
    platform.mainLoop.runPending();
    ASSERT_TRUE(recordingStarted());
    EXPECT_TRUE(registrar.escapeGrabbed());
    ASSERT_TRUE(registrar.pressEscape());
    EXPECT_FALSE(registrar.escapeGrabbed()) << "released right after the cancel";
    // The length is 0.0 s because no samples were delivered before the cancel.
    EXPECT_TRUE(platform.systemLog.contains("[tovra] bekor qilindi: yozuv tashlandi (0.0s)"));
    // The two calls stand next to each other, so nothing else reached the registrar between grab
    // and release.
    EXPECT_NE(registrar.calls().find("grabEscape releaseEscape"), std::string::npos) << registrar.calls();
}

TEST_F(AppDelegateTakeTest, TheCancelRequestOfASecondLaunchCancelsTheTake)
{
    auto delegate = launch();
    // A toggle request starts this take, so neither the hotkey nor Escape plays a part in the
    // test.
    delegate->handle({ .toggle = true, .files = {} });
    ASSERT_TRUE(recordingStarted());
    delegate->handle({ .cancel = true, .files = {} });
    EXPECT_FALSE(registrar.escapeGrabbed());
    EXPECT_TRUE(platform.systemLog.contains("[tovra] bekor qilindi: yozuv tashlandi (0.0s)"));
}

TEST_F(AppDelegateTakeTest, PushToTalkStopsTheTakeWhenTheHotkeyComesUp)
{
    platform.settings.rawSet("dictation.pushToTalk", true);
    auto delegate = launch();
    ASSERT_TRUE(registrar.press());
    platform.mainLoop.runPending();
    ASSERT_TRUE(recordingStarted());
    // These 16000 samples are the 1.0 s in the log line below, and being all zero they give its
    // peak and rms of 0.
    ASSERT_TRUE(capture.deliver(std::vector<float>(16000, 0.0f)));
    // The clock moves 2 s while the log reports 1.0 s: the length comes from the samples, not from
    // how long the key was held.
    platform.mainLoop.advance(2s);
    ASSERT_TRUE(registrar.release());
    platform.mainLoop.runPending();
    EXPECT_TRUE(platform.systemLog.contains("[tovra] stopped, samples=16000 (1.0s) peak=0.00000 rms=0.00000"));
    EXPECT_FALSE(registrar.escapeGrabbed());
}

TEST_F(AppDelegateTakeTest, KeptTakesOfAnEarlierRunShowInTheMenuWithTheirCount)
{
    // Kept before the delegate exists, so the count in the menu has to come from what the launch
    // finds.
    ASSERT_TRUE(KeptTakes::keep(std::vector<float>(16000, 0.2f)));
    auto delegate = launch();
    QAction* retry = delegate->statusMenu()->menu().actions()[1];
    EXPECT_TRUE(retry->isVisible());
    EXPECT_EQ(retry->text().toStdString(), "Qayta tanish (1 ta yozuv)");
    EXPECT_TRUE(platform.systemLog.contains("[tovra] 1 ta tanilmagan yozuv topildi"));
}

} // namespace
} // namespace talqo
