#include "platform/linux/portal/KeyboardLayout.h"

#include <gtest/gtest.h>
#include <memory>
#include <xkbcommon/xkbcommon.h>

using talqo::KeyboardLayout;

namespace {

// The keymap a compositor would send for these layouts, from the system's
// XKB data.
std::string keymapText(const char* layouts)
{
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    const xkb_rule_names names { "evdev", "pc105", layouts, "", "" };
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    std::string copy = text ? text : "";
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return copy;
}

} // namespace

TEST(KeyboardLayoutTest, OnlyWhatEveryLayoutOfTheKeymapHasCanBeTyped)
{
    const struct {
        const char* layouts;
        const char* text;
        const char* missing;
    } rows[] = {
        { "us", "Salom, dunyo! 2026 (a+b)", "" },
        { "us", "Oʻzbekiston", "ʻ" },
        { "us", "Привет", "П" },
        { "us", "tab\there", "" },
        { "ru", "Привет", "" },
        { "ru", "Hi", "H" },
        // Which of the two is active is not told: only what both have.
        { "us,ru", "Привет", "П" },
        { "us,ru", "2026, 5.", "" },
        { "us", "e\u0301", "\u0301" },
        { "us", "🙂", "🙂" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.layouts) + ": " + row.text);
        const std::string keymap = keymapText(row.layouts);
        ASSERT_FALSE(keymap.empty()) << "the system's XKB data";
        const std::optional<KeyboardLayout> layout = KeyboardLayout::fromKeymap(keymap);
        ASSERT_TRUE(layout.has_value());
        EXPECT_EQ(layout->firstMissing(row.text), row.missing);
    }
}

TEST(KeyboardLayoutTest, BrokenInputIsNoLayoutAndBrokenTextIsNotTyped)
{
    EXPECT_FALSE(KeyboardLayout::fromKeymap("xkb_keymap { broken").has_value());
    EXPECT_FALSE(KeyboardLayout::fromKeymap("").has_value());
    const std::optional<KeyboardLayout> layout = KeyboardLayout::fromKeymap(keymapText("us"));
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->firstMissing("ab\xff"), "\xff");
    EXPECT_EQ(layout->firstMissing("ab\xc3"), "\xc3") << "a sequence cut short";
    EXPECT_FALSE(KeyboardLayout::keysymsOf("a\x80").has_value());
    EXPECT_EQ(KeyboardLayout::keysymsOf("aʻ"), (std::vector<unsigned> { 0x61, 0x10002bb }));
}
