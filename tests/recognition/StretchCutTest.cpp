#include "recognition/StretchCut.h"

#include <gtest/gtest.h>

using talqo::finishedStretchEnd;
using talqo::SpeechSegment;

TEST(StretchCutTest, AStretchEndsInTheLastLongEnoughPauseAfterEnoughSpeech)
{
    constexpr std::size_t kSecond = 16000;
    const struct {
        const char* name;
        std::vector<SpeechSegment> segments;
        std::size_t samples;
        std::size_t end;
    } rows[] = {
        { "nobody spoke", {}, 5 * kSecond, 0 },
        { "still speaking", { { 0, 3 * kSecond } }, 3 * kSecond, 0 },
        { "a short pause goes on", { { 0, 2 * kSecond }, { 2 * kSecond + 8000, 4 * kSecond } }, 4 * kSecond, 0 },
        { "too little speech before the pause", { { 0, 8000 }, { 2 * kSecond, 4 * kSecond } }, 4 * kSecond, 0 },
        // Half of a 0.6 s pause; of longer ones no more than the speech margin.
        { "a pause between words", { { 0, 2 * kSecond }, { 2 * kSecond + 9600, 4 * kSecond } }, 4 * kSecond,
            2 * kSecond + 4800 },
        { "a long pause between words", { { 0, 2 * kSecond }, { 4 * kSecond, 5 * kSecond } }, 5 * kSecond,
            2 * kSecond + 4800 },
        { "silence closes the audio", { { 0, 2 * kSecond } }, 2 * kSecond + 9600, 2 * kSecond + 4800 },
        { "the last of two pauses", { { 0, 2 * kSecond }, { 3 * kSecond, 5 * kSecond }, { 6 * kSecond, 7 * kSecond } },
            7 * kSecond, 5 * kSecond + 4800 },
        // A recognizer behind the speaker: the stretch that fits the smallest window.
        { "pauses past the smallest window",
            { { 0, 3 * kSecond }, { 4 * kSecond, 7 * kSecond }, { 8 * kSecond, 11 * kSecond },
                { 12 * kSecond, 13 * kSecond } },
            13 * kSecond, 7 * kSecond + 4800 },
        { "the first pause comes late",
            { { 0, 9 * kSecond }, { 10 * kSecond, 12 * kSecond }, { 13 * kSecond, 14 * kSecond } }, 14 * kSecond,
            9 * kSecond + 4800 },
        // Short stretches add up to enough speech.
        { "speech counted across short pauses", { { 0, 6000 }, { 8000, 14000 }, { 16000, 22000 } }, 22000 + 9600,
            22000 + 4800 },
    };
    for (const auto& row : rows)
        EXPECT_EQ(finishedStretchEnd(row.segments, row.samples), row.end) << row.name;
}
