#include "model/Sha1.h"
#include "model/Sha256.h"

#include <gtest/gtest.h>

using talqo::Digest;
using talqo::Sha1;
using talqo::Sha256;

namespace {

TEST(DigestTest, PiecesAddUpToTheDigestOfTheWholeAndResetStartsAgain)
{
    Sha256 sha256;
    Sha1 sha1;
    const struct {
        const char* label;
        Digest& hash;
        std::string abc;
        std::string empty;
    } cases[] = {
        { "SHA-256", sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
        { "SHA-1", sha1, "a9993e364706816aba3e25717850c26c9cd0d89d", "da39a3ee5e6b4b0d3255bfef95601890afd80709" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        Digest& hash = row.hash;
        EXPECT_EQ(hash.hex(), row.empty);
        hash.add("a");
        hash.add("");
        hash.add("bc");
        EXPECT_EQ(hash.hex(), row.abc);
        EXPECT_EQ(hash.hex(), row.abc) << "reading the digest leaves the hash as it was";
        hash.reset();
        EXPECT_EQ(hash.hex(), row.empty);
        EXPECT_EQ(Digest::name(hash.algorithm()), std::string(row.label));
    }
}

} // namespace
