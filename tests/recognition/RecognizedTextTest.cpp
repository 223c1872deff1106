#include "recognition/RecognizedText.h"

#include <gtest/gtest.h>

using talqo::recognizedText;

namespace {

const std::string kFFFD = "\xEF\xBF\xBD";

} // namespace

TEST(RecognizedTextTest, DecodesBeforeTrimming)
{
    EXPECT_EQ(recognizedText(" \xFF salom\n"), kFFFD + " salom");
    EXPECT_EQ(recognizedText("\n \xC2\xA0\n"), "");
}
