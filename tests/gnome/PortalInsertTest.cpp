#include "insert/Inserter.h"
#include "insert/PrefsInsertMode.h"
#include "platform/Installed.h"
#include "platform/linux/LinuxSession.h"
#include "platform/linux/portal/PortalInputTrust.h"
#include "platform/linux/portal/PortalSyntheticInput.h"
#include "platform/linux/portal/RemoteDesktopSession.h"
#include "platform/linux/qt/QtMainLoop.h"
#include "platform/linux/wayland/ToolRun.h"
#include "platform/linux/wayland/WlClipboard.h"

#include "FakePlatform.h"
#include "GtkReceiver.h"
#include "X11TestSupport.h"

#include <QDBusConnection>
#include <QProcess>

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

using talqo::InsertMode;
using talqo::test::GtkReceiver;
namespace Inserter = talqo::Inserter;

namespace {

using namespace std::chrono_literals;

// Letters of the Uzbek Latin alphabet no common layout has (ʻ), Cyrillic,
// and a dash: pasted, every byte arrives.
const std::string kPhrase = "Oʻzbekiston gʻalaba — Привет, dunyo!";

std::optional<std::string> compositorClipboard()
{
    const talqo::ToolOutcome outcome = talqo::ToolRun::wait("wl-paste", { "--no-newline" }, {}, 5000ms);
    return outcome.ok ? std::optional(outcome.output) : std::nullopt;
}

// Whether the desktop asks the user before a program sends keys. The fixture
// says so where it does not: Plasma 5.27 only tells programs it cannot name
// (no reverse-DNS application id) with a notification.
bool desktopAsks()
{
    const char* consent = std::getenv("TALQO_PORTAL_CONSENT");
    return consent == nullptr || std::strcmp(consent, "dialog") == 0;
}

// The user in front of the consent dialog: answers it once it shows, on
// desktops that show one.
class ConsentAnswer {
public:
    explicit ConsentAnswer(const char* answer)
    {
        if (!desktopAsks())
            return;
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(QStringLiteral("python3"), { QStringLiteral(TALQO_CONSENT), QString::fromLatin1(answer) });
    }
    ~ConsentAnswer()
    {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
    // Whether a dialog came and was answered (or none was due).
    bool answered()
    {
        if (!desktopAsks())
            return true;
        talqo::test::spinUntil([this] { return m_process.state() == QProcess::NotRunning; }, 40000);
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
};

// Talqo's insertion through the portal, as start-up sets it up on GNOME or
// KDE Plasma, with Qt's main loop and everything else fake. Each test has a
// session of its own, so each is asked for consent where the desktop asks.
class PortalInsertTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(platform.home()); }

    std::optional<bool> dictate(const std::string& text)
    {
        clipboard.clear();
        clipboard.setText(text);
        std::optional<bool> outcome;
        Inserter::insert(text, [&](bool inserted) { outcome = inserted; });
        talqo::test::spinUntil([&] { return outcome.has_value(); }, 60000);
        return outcome;
    }

    bool logged(const std::string& line) const { return platform.systemLog.contains("[tovra] " + line); }
    std::string log() const
    {
        std::string all;
        for (const std::string& line : platform.systemLog.lines())
            all += line + "\n";
        return all;
    }

    talqo::test::FakePlatform platform;
    talqo::QtMainLoop mainLoop;
    talqo::Install<talqo::MainLoop> installMainLoop { mainLoop };
    talqo::RemoteDesktopSession session { QDBusConnection::sessionBus(), 1,
        talqo::RestoreTokenFile(platform.root / "state" / "token") };
    talqo::PortalInputTrust trust { session };
    talqo::PortalSyntheticInput input { session };
    talqo::WlClipboard clipboard;
    talqo::Install<talqo::InputTrust> installTrust { trust };
    talqo::Install<talqo::SyntheticInput> installInput { input };
    talqo::Install<talqo::Clipboard> installClipboard { clipboard };
};

} // namespace

TEST_F(PortalInsertTest, TheDesktopIsSeenAsASessionWhosePortalSendsTheKeys)
{
    // GNOME 43's portal has no GlobalShortcuts; Plasma's binds the hotkey.
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    const bool plasma = desktop != nullptr && std::strcmp(desktop, "KDE") == 0;
    const std::string hotkey = plasma ? "portal (GlobalShortcuts)" : "X11 grab (X windows only)";
    talqo::SessionFacts facts = talqo::LinuxSession::facts();
    talqo::LinuxSession::askPortal(facts);
    EXPECT_EQ(facts.session, talqo::SessionType::wayland);
    EXPECT_FALSE(facts.virtualKeyboard);
    EXPECT_EQ(talqo::SessionPlans::choose(facts).logLine(),
        "session: wayland; windows: wayland; insertion: portal (the desktop portal offers RemoteDesktop version 1 "
        "with a keyboard); clipboard: wl-copy; hotkey: "
            + hotkey);
}

TEST_F(PortalInsertTest, AGtkWindowGetsThePhrasePastedOnceTheUserConsents)
{
    talqo::Prefs::setInsertMode(InsertMode::fast);
    GtkReceiver receiver;
    ASSERT_TRUE(receiver.start());
    EXPECT_FALSE(trust.isTrusted());

    ConsentAnswer user("share");
    EXPECT_EQ(dictate(kPhrase), true);
    EXPECT_TRUE(user.answered());
    EXPECT_TRUE(receiver.waitForText(kPhrase)) << "received: " << receiver.text();
    EXPECT_TRUE(logged("insert: method=Ctrl+V (focused window unknown)")) << log();
    EXPECT_TRUE(trust.isTrusted());

    // The session stays: the next take is not asked about.
    EXPECT_EQ(dictate(" Xush"), true);
    EXPECT_TRUE(receiver.waitForText(kPhrase + " Xush")) << "received: " << receiver.text();
}

TEST_F(PortalInsertTest, AQtWindowGetsThePhrasePastedAfterTheWelcomeButtonAsked)
{
    talqo::Prefs::setInsertMode(InsertMode::fast);
    ConsentAnswer user("share");
    EXPECT_FALSE(trust.isTrustedWithPrompt());
    EXPECT_TRUE(user.answered());
    // As long as a take waits: Plasma's portal may wait 25 s for a
    // notification service before it starts the session.
    EXPECT_TRUE(talqo::test::spinUntil([this] { return trust.isTrusted(); }, 60000));

    talqo::test::ProbeClient probe;
    ASSERT_TRUE(probe.start({ QStringLiteral("-platform"), QStringLiteral("wayland") }));
    EXPECT_EQ(dictate(kPhrase), true);
    EXPECT_TRUE(probe.waitForText(kPhrase)) << "received: " << probe.lastText();
}

// The portal does not tell which window has the focus: a user of terminals
// can have every window pasted into with Shift+Insert.
struct DeliveryCase {
    const char* label;
    InsertMode mode;
    const char* unknownWindowPaste;
    std::string take;
    const char* logLine;
};

void PrintTo(const DeliveryCase& c, std::ostream* out)
{
    *out << c.label;
}

class PortalDeliveryTest : public PortalInsertTest, public ::testing::WithParamInterface<DeliveryCase> { };

const DeliveryCase kDeliveryCases[] = {
    { "shift_insert_where_the_user_chose_it", InsertMode::fast, "shift-insert", kPhrase,
        "insert: method=Shift+Insert (focused window unknown)" },
    // The compositor drops keysyms its layout lacks without an error: typed,
    // "gʻalaba" would arrive as "galaba".
    { "untypable_take_pasted_whole", InsertMode::slow, "", kPhrase,
        "insert: method=Ctrl+V (not typed: the keyboard layout has no key for \u201cʻ\u201d)" },
    // Capitals and signs on the shifted level, repeated letters, a space.
    { "typable_take_typed_whole", InsertMode::slow, "", "Salom, Dunyo! Xush kelibsiz (2026) - ok?",
        "insert: method=typed (slow mode)" },
};

TEST_P(PortalDeliveryTest, ArrivesWholeTheWayTheLogSays)
{
    const DeliveryCase& c = GetParam();
    talqo::Prefs::setInsertMode(c.mode);
    if (*c.unknownWindowPaste)
        platform.settings.setString("insert.unknownWindowPaste", c.unknownWindowPaste);
    GtkReceiver receiver;
    ASSERT_TRUE(receiver.start());

    ConsentAnswer user("share");
    EXPECT_EQ(dictate(c.take), true) << log();
    EXPECT_TRUE(user.answered());
    EXPECT_TRUE(receiver.waitForText(c.take)) << "received: " << receiver.text();
    EXPECT_TRUE(logged(c.logLine)) << log();
}

INSTANTIATE_TEST_SUITE_P(Takes, PortalDeliveryTest, ::testing::ValuesIn(kDeliveryCases),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PortalInsertTest, ACancelledDialogIsNotInsertedAndLeavesTheTextOnTheClipboard)
{
    if (!desktopAsks())
        GTEST_SKIP() << "this desktop shows the program no dialog to cancel";
    talqo::Prefs::setInsertMode(InsertMode::fast);
    GtkReceiver receiver;
    ASSERT_TRUE(receiver.start());

    ConsentAnswer user("cancel");
    EXPECT_EQ(dictate(kPhrase), false);
    EXPECT_TRUE(user.answered());
    EXPECT_TRUE(logged("insert: portal: Start: the user refused")) << log();
    EXPECT_FALSE(trust.isTrusted());
    talqo::test::spinPast(700);
    EXPECT_EQ(receiver.text(), "");
    EXPECT_EQ(compositorClipboard(), kPhrase);
}
