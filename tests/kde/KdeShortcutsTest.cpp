#include "platform/KeyModifier.h"
#include "platform/linux/portal/PortalHotKeyRegistrar.h"

#include "X11TestSupport.h"

#include <QDBusConnection>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>

namespace Mod = talqo::KeyModifier;
using talqo::test::spinUntil;

namespace {

constexpr std::uint32_t kCtrlAlt = Mod::control | Mod::alt;
constexpr std::uint32_t kKeyD = 0x64;
constexpr std::uint32_t kKeyF = 0x66;

// The hotkey as Plasma's global shortcuts see it: the portal binds it, and
// the seat's keyboard (the fixture's) presses it as a user would.
class KdeShortcutsTest : public ::testing::Test {
protected:
    KdeShortcutsTest()
    {
        registrar.installHandler([this] { ++presses; });
        registrar.installReleaseHandler([this] { ++releases; });
        registrar.installBindingHandler([this](const std::string& failure) { answers.push_back(failure); });
    }

    // Presses and releases chord on the seat's keyboard.
    static bool press(const char* chord)
    {
        const char* keys = std::getenv("TALQO_SEAT_KEYS");
        return keys
            && QProcess::execute(QStringLiteral("python3"),
                   { QStringLiteral(TALQO_PORTAL_KEYBOARD), QStringLiteral("press"), QString::fromLocal8Bit(keys),
                       QString::fromLatin1(chord) })
            == 0;
    }

    std::string boundKeys()
    {
        spinUntil([this] { return !registrar.desktopBinding().value_or(std::string()).empty(); }, 20000);
        return registrar.desktopBinding().value_or(std::string());
    }

    talqo::PortalHotKeyRegistrar registrar { QDBusConnection::sessionBus() };
    int presses = 0;
    int releases = 0;
    // The desktop's answers, each the failure or empty.
    std::vector<std::string> answers;
};

TEST_F(KdeShortcutsTest, TheDesktopBindsTheHotkeyTellsItsPressAndReleaseAndFollowsAChange)
{
    const talqo::HotKeyRegistration first = registrar.registerHotKey(kKeyD, kCtrlAlt);
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(boundKeys(), "Ctrl+Alt+D");
    EXPECT_EQ(answers, std::vector<std::string> { "" });

    ASSERT_TRUE(press("ctrl+alt+d"));
    EXPECT_TRUE(spinUntil([this] { return presses == 1 && releases == 1; }, 20000))
        << presses << " presses, " << releases << " releases";

    // A hotkey changed in the settings: the new keys toggle, the old ones no longer.
    ASSERT_EQ(registrar.unregisterHotKey(*first.ref), 0);
    const talqo::HotKeyRegistration second = registrar.registerHotKey(kKeyF, kCtrlAlt);
    ASSERT_EQ(second.status, 0);
    ASSERT_EQ(boundKeys(), "Ctrl+Alt+F");
    ASSERT_TRUE(press("ctrl+alt+d"));
    ASSERT_TRUE(press("ctrl+alt+f"));
    // The seat sends in order: a press of the old keys would have come first.
    EXPECT_TRUE(spinUntil([this] { return presses >= 2; }, 20000));
    EXPECT_EQ(presses, 2);
}

TEST_F(KdeShortcutsTest, AnUnregisteredHotkeyIsNoLongerTheDesktops)
{
    const talqo::HotKeyRegistration registration = registrar.registerHotKey(kKeyD, kCtrlAlt);
    ASSERT_EQ(boundKeys(), "Ctrl+Alt+D");
    EXPECT_EQ(registrar.unregisterHotKey(*registration.ref), 0);
    EXPECT_EQ(registrar.desktopBinding(), std::string());
    EXPECT_EQ(registrar.unregisterHotKey(*registration.ref), talqo::PortalHotKeyRegistrar::kUnknownRef);
    // A key without a name the desktop knows is refused at once.
    EXPECT_EQ(registrar.registerHotKey(0, kCtrlAlt).status, talqo::PortalHotKeyRegistrar::kUnknownKey);
}

TEST_F(KdeShortcutsTest, AHotkeyChangedBeforeTheDesktopAnsweredIsBoundAsTheLastOne)
{
    const talqo::HotKeyRegistration first = registrar.registerHotKey(kKeyD, kCtrlAlt);
    ASSERT_EQ(registrar.unregisterHotKey(*first.ref), 0);
    ASSERT_EQ(registrar.registerHotKey(kKeyF, kCtrlAlt).status, 0);
    ASSERT_EQ(boundKeys(), "Ctrl+Alt+F");
    ASSERT_TRUE(press("ctrl+alt+d"));
    ASSERT_TRUE(press("ctrl+alt+f"));
    EXPECT_TRUE(spinUntil([this] { return presses >= 1; }, 20000));
    EXPECT_EQ(presses, 1);
}

} // namespace
