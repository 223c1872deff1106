/*
 * Feeds text through ScriptFilter::run with string streams and checks the converted output, the
 * line ends and the returned success flag.
 */
#include "text/ScriptFilter.h"

#include <gtest/gtest.h>

#include <sstream>

using talqo::Script;

namespace {

std::string filtered(const std::string& input, Script script)
{
    std::istringstream in(input);
    std::ostringstream out;
    EXPECT_TRUE(talqo::ScriptFilter::run(in, out, script));
    return out.str();
}

} // namespace

TEST(ScriptFilter, ConvertsLineForLineKeepingLineEnds)
{
    EXPECT_EQ(filtered("Shahar\nO'zbekiston\n", Script::cyrillic), "Шаҳар\nЎзбекистон\n");
    // The last line has no newline and must not gain one.
    EXPECT_EQ(filtered("Shahar\n\nbog'", Script::cyrillic), "Шаҳар\n\nбоғ");
    EXPECT_EQ(filtered("Шаҳар\r\n", Script::latin), "Shahar\r\n");
    EXPECT_EQ(filtered("", Script::latin2027), "");
}

TEST(ScriptFilter, InvalidUtf8IsReplaced)
{
    EXPECT_EQ(filtered("bir\xFF\nikki\n", Script::cyrillic), "бир\xEF\xBF\xBD\nикки\n");
}

TEST(ScriptFilter, AFailedOutputIsReported)
{
    std::istringstream in("bir\nikki\n");
    std::ostringstream out;
    // With badbit already set, writes to the stream fail, so run has to notice the state of its
    // output and return false.
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(talqo::ScriptFilter::run(in, out, Script::latin));
}
