#include "recognition/TakeWindow.h"

#include <gtest/gtest.h>

namespace TakeWindow = talqo::TakeWindow;

TEST(TakeWindowTest, ShortTakesGetTheFloorLongerOnesTheirLengthAndMarginPastTheFloorTheWholeWindow)
{
    const struct {
        std::size_t samples;
        std::int32_t positions;
    } rows[] = {
        { 0, 500 },
        { 16000, 500 },
        { 5 * 16000, 500 },
        { 8 * 16000, 500 },
        // Past eight seconds the two seconds of margin outgrow the floor; a started second counts whole.
        { 8 * 16000 + 1, 550 },
        { 10 * 16000, 600 },
        { 10 * 16000 + 1, 0 },
        { 60 * 16000, 0 },
    };
    for (const auto& row : rows)
        EXPECT_EQ(TakeWindow::positionsFor(row.samples), row.positions) << row.samples << " samples";
}

TEST(TakeWindowTest, LoopingWordsAreFoundAndOrdinaryRepeatsLeftAlone)
{
    const struct {
        const char* text;
        bool loops;
    } rows[] = {
        { "", false },
        { "salom dunyo", false },
        { "juda juda yaxshi", false },
        { "bugun havo juda yaxshi, ertaga ham juda yaxshi bo'ladi", false },
        { "ha ha ha", true },
        { "bir ikki bir ikki bir ikki", true },
        { "boshida gap bor va keyin men uyga bordim men uyga bordim men uyga bordim", true },
        { "bir ikki uch to'rt besh olti bir ikki uch to'rt besh olti bir ikki uch to'rt besh olti", true },
        // Longer loops than kLongestLoop words are not looked for.
        { "a b c d e f g a b c d e f g a b c d e f g", false },
        { "bir ikki bir ikki", false },
    };
    for (const auto& row : rows)
        EXPECT_EQ(TakeWindow::repeatsItself(row.text), row.loops) << row.text;
}

TEST(TakeWindowTest, TooManyTokensForTheSpeechOrALoopIsImplausible)
{
    const struct {
        const char* text;
        std::int32_t tokens;
        std::size_t samples;
        bool implausible;
    } rows[] = {
        { "salom dunyo", 2, 16000, false },
        // Eight tokens of slack whatever the length, then twelve a second.
        { "x", 8, 0, false },
        { "x", 9, 0, true },
        { "x", 68, 5 * 16000, false },
        { "x", 69, 5 * 16000, true },
        { "bir ikki bir ikki bir ikki", 6, 5 * 16000, true },
    };
    for (const auto& row : rows)
        EXPECT_EQ(TakeWindow::implausible(row.text, row.tokens, row.samples), row.implausible)
            << row.tokens << " tokens in " << row.samples << " samples";
}
