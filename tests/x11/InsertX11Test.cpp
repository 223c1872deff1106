#include "insert/Inserter.h"
#include "insert/PrefsInsertMode.h"

#include "FakePlatform.h"
#include "X11TestSupport.h"
#include "platform/linux/QtClipboard.h"
#include "platform/linux/QtMainLoop.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11InputTrust.h"
#include "platform/linux/XTestSyntheticInput.h"

#include <gtest/gtest.h>
#include <thread>

#include <X11/keysym.h>

using namespace std::chrono_literals;
using talqo::InsertMode;
namespace Inserter = talqo::Inserter;

namespace {

class InsertX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(platform.home());
        ASSERT_TRUE(connection.display()) << "no X display";
        ASSERT_TRUE(trust.isTrusted()) << "no XTEST";
        ASSERT_TRUE(probe.start()) << "the probe client did not get the focus";
    }

    talqo::test::FakePlatform platform;
    talqo::QtMainLoop mainLoop;
    talqo::X11Connection connection;
    talqo::X11InputTrust trust { connection };
    talqo::XTestSyntheticInput input { connection };
    talqo::QtClipboard clipboard;
    talqo::Install<talqo::MainLoop> m_installMainLoop { mainLoop };
    talqo::Install<talqo::InputTrust> m_installTrust { trust };
    talqo::Install<talqo::SyntheticInput> m_installInput { input };
    talqo::Install<talqo::Clipboard> m_installClipboard { clipboard };
    talqo::test::TestKeyboard keyboard;
    talqo::test::ProbeClient probe;
};

struct TypedCase {
    const char* label;
    std::string text;
    bool capsLock;
};

void PrintTo(const TypedCase& c, std::ostream* out)
{
    *out << c.label;
}

class TypedTextX11Test : public InsertX11Test, public ::testing::WithParamInterface<TypedCase> { };

const TypedCase kTypedCases[] = {
    { "uzbek_russian_emoji_combining", "Oʻzbekiston gʻalaba, Привет, 😀, e\u0301", false },
    { "same_with_caps_lock", "Oʻzbekiston gʻalaba, Привет, 😀, e\u0301", true },
    // More distinct letters than there are spare keycodes: several batches.
    { "cyrillic_alphabet_in_batches", "абвгдеёжзийклмнопрстуфхцчшщъыьэюя АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", false },
    { "ascii_with_shifted_keys", "Hello, World! 100% (ok)?", true },
};

} // namespace

TEST_P(TypedTextX11Test, ArrivesByteExactAndTheKeymapIsRestored)
{
    const TypedCase& c = GetParam();
    talqo::Prefs::setInsertMode(InsertMode::slow);
    const std::vector<unsigned> spareBefore = keyboard.unmappedKeycodes();
    keyboard.setCapsLock(c.capsLock);

    EXPECT_TRUE(Inserter::insert(c.text));
    EXPECT_TRUE(probe.waitForText(c.text)) << "received: " << probe.lastText();
    EXPECT_EQ(keyboard.unmappedKeycodes(), spareBefore);
    EXPECT_EQ(keyboard.capsLockOn(), c.capsLock);
    keyboard.setCapsLock(false);
}

INSTANTIATE_TEST_SUITE_P(Texts, TypedTextX11Test, ::testing::ValuesIn(kTypedCases),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(InsertX11Test, TypingWaitsUntilTheUserReleasesTheHotkeyModifiers)
{
    talqo::Prefs::setInsertMode(InsertMode::slow);
    const unsigned control = keyboard.keycode(XK_Control_L);
    const unsigned alt = keyboard.keycode(XK_Alt_L);
    keyboard.press(control);
    keyboard.press(alt);
    // The user lets go a moment later, from their own keyboard.
    std::thread user([control, alt] {
        std::this_thread::sleep_for(300ms);
        talqo::test::TestKeyboard userKeyboard;
        userKeyboard.release(alt);
        userKeyboard.release(control);
    });
    const bool inserted = Inserter::insert("abc");
    user.join();
    EXPECT_TRUE(inserted);
    EXPECT_TRUE(probe.waitForText("abc")) << "received: " << probe.lastText();
}

TEST_F(InsertX11Test, PasteGoesThroughTheClipboardAndThePreviousStringComesBack)
{
    talqo::Prefs::setInsertMode(InsertMode::fast);
    clipboard.setText("oldingi");
    const std::string text = "Oʻzbekiston 😀 Привет";

    EXPECT_TRUE(Inserter::insert(text));
    EXPECT_TRUE(probe.waitForText(text)) << "received: " << probe.lastText();
    ASSERT_TRUE(talqo::test::spinUntil([&] { return clipboard.text() == std::optional<std::string>("oldingi"); }));

    // The probe pastes the restored string from our clipboard.
    keyboard.chord({ XK_Control_L }, keyboard.keycode(XK_v));
    EXPECT_TRUE(probe.waitForText(text + "oldingi")) << "received: " << probe.lastText();
}
