#include "model/Sha256.h"

#include <gtest/gtest.h>

using talqo::Sha256;

namespace {

TEST(Sha256Test, PiecesAddUpToTheDigestOfTheWholeAndResetStartsAgain)
{
    const std::string abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    const std::string empty = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
    Sha256 hash;
    EXPECT_EQ(hash.hex(), empty);
    hash.add("a");
    hash.add("");
    hash.add("bc");
    EXPECT_EQ(hash.hex(), abc);
    EXPECT_EQ(hash.hex(), abc) << "reading the digest leaves the hash as it was";
    hash.reset();
    EXPECT_EQ(hash.hex(), empty);
}

} // namespace
