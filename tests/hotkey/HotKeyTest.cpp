/*
 * Checks how HotKey installs its handler, registers the stored hotkey and turns presses into
 * notifications. A fake registrar records the calls as text, so one string comparison covers their
 * order, arguments and status. A press goes from the registrar through HotKey to the notification
 * centre, and reaches the observer only when the test runs the main loop.
 */
#include "hotkey/HotKey.h"

#include "FakePlatform.h"
#include "core/NotificationCenter.h"
#include "hotkey/HotKeyStore.h"
#include "platform/fake/FakeHotKeyRegistrar.h"

#include <gtest/gtest.h>

using talqo::HotKey;
using talqo::HotKeyConfig;

namespace {

// Counts delivered notifications in presses. The registrar is declared before the member that
// installs it, so it outlives the installation. The observer captures this and is removed in the
// destructor body, while the members it uses still exist.
class HotKeyTest : public ::testing::Test {
protected:
    HotKeyTest()
    {
        m_observer = talqo::NotificationCenter::shared().addObserver(talqo::tovraHotkey, [this] { ++presses; });
    }
    ~HotKeyTest() override { talqo::NotificationCenter::shared().removeObserver(m_observer); }

    using Lines = std::vector<std::string>;

    talqo::test::FakePlatform platform;
    talqo::FakeHotKeyRegistrar registrar;
    talqo::Install<talqo::HotKeyRegistrar> m_installRegistrar { registrar };
    int presses = 0;

private:
    talqo::ObserverId m_observer = 0;
};

} // namespace

TEST_F(HotKeyTest, FirstInstallLogsHandlerAndDefaultRegistration)
{
    HotKey hotKey;
    hotKey.install();
    EXPECT_EQ(registrar.calls(), "install register(0x64,0xc)=0");
    EXPECT_EQ(platform.systemLog.lines(),
        (Lines { "[tovra] hotkey handler o'rnatildi: 0 (0 = OK)",
            "[tovra] hotkey ro'yxatdan o'tkazildi Ctrl+Alt+D: 0 (0 = OK)" }));
}

TEST_F(HotKeyTest, EachPressPostsOneNotificationOnTheMainLoop)
{
    HotKey hotKey;
    hotKey.install();
    ASSERT_TRUE(registrar.press());
    EXPECT_EQ(presses, 0) << "delivered by the main loop, not inside the handler";
    platform.mainLoop.runPending();
    EXPECT_EQ(presses, 1);
    // Two presses before the loop runs must stay two notifications, not merge into one.
    registrar.press();
    registrar.press();
    platform.mainLoop.runPending();
    EXPECT_EQ(presses, 3);
}

TEST_F(HotKeyTest, SecondInstallKeepsOneHandlerButRegistersTheStoredHotkeyAgain)
{
    HotKey hotKey;
    hotKey.install();
    talqo::HotKeyStore::save(HotKeyConfig { 0x20, 0x04, "Space" });
    hotKey.install();
    EXPECT_EQ(registrar.handlers(), 1);
    // The old registration is released before the new one is made, and "install" appears once
    // although install ran twice.
    EXPECT_EQ(registrar.calls(), "install register(0x64,0xc)=0 unregister(#1) register(0x20,0x4)=0");
    registrar.press();
    platform.mainLoop.runPending();
    // A second handler would have counted this press twice.
    EXPECT_EQ(presses, 1);
}

TEST_F(HotKeyTest, ApplyingTheSameValueUnregistersFirstAndSucceeds)
{
    HotKey hotKey;
    hotKey.install();
    hotKey.apply(HotKeyConfig::defaultValue());
    EXPECT_EQ(registrar.calls(), "install register(0x64,0xc)=0 unregister(#1) register(0x64,0xc)=0");
    EXPECT_EQ(platform.systemLog.lines().back(), "[tovra] hotkey ro'yxatdan o'tkazildi Ctrl+Alt+D: 0 (0 = OK)");
}

TEST_F(HotKeyTest, FailedRegistrationIsLoggedAndTheNextApplyHasNothingToUnregister)
{
    // Makes the fake refuse the default hotkey with status 10.
    registrar.heldElsewhere.insert({ 0x64, 0x0c });
    // A failed handler installation is logged, but the registration is still attempted.
    registrar.installStatus = 5;
    HotKey hotKey;
    hotKey.install();
    EXPECT_EQ(platform.systemLog.lines(),
        (Lines { "[tovra] hotkey handler o'rnatildi: 5 (0 = OK)",
            "[tovra] hotkey ro'yxatdan o'tkazildi Ctrl+Alt+D: 10 (0 = OK)" }));
    EXPECT_FALSE(registrar.press());

    // The percent sign in the label has to reach the log unchanged, so the label must not serve as
    // a format string. 0x48 is alt and super.
    hotKey.apply(HotKeyConfig { 0x6b, 0x48, "100%s" });
    // No unregister appears, because the refused registration left nothing to release.
    EXPECT_EQ(registrar.calls(), "install register(0x64,0xc)=10 register(0x6b,0x48)=0");
    EXPECT_EQ(platform.systemLog.lines().back(), "[tovra] hotkey ro'yxatdan o'tkazildi Alt+Super+100%s: 0 (0 = OK)");
}
