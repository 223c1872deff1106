#include "model/ModelStore.h"

#include "FakePlatform.h"

#include <gtest/gtest.h>

using talqo::test::FakePlatform;
using talqo::test::writeFile;
namespace ModelStore = talqo::ModelStore;

namespace {

class ModelStoreTest : public ::testing::Test {
protected:
    std::filesystem::path bundled() const { return platform.root / "resources/ggml-tovrastt.bin"; }
    std::filesystem::path downloaded() const { return platform.root / "data/Talqo/models/ggml-tovrastt.bin"; }
    std::filesystem::path legacy() const { return platform.home() / "tovra-stt/models/ggml-tovrastt.bin"; }
    FakePlatform platform;
};

} // namespace

TEST_F(ModelStoreTest, FixedFacts)
{
    EXPECT_EQ(ModelStore::expectedBytes, 823369796);
    EXPECT_EQ(ModelStore::downloadedPath(), downloaded());
    EXPECT_EQ(ModelStore::partPath(), downloaded().string() + ".part");
    EXPECT_TRUE(ModelStore::url().starts_with("https://"));
    EXPECT_TRUE(ModelStore::url().ends_with("/ggml-tovrastt.bin"));
}

TEST_F(ModelStoreTest, SearchesTheThreePlacesInOrder)
{
    EXPECT_FALSE(ModelStore::isReady());
    EXPECT_FALSE(ModelStore::existingPath());

    writeFile(legacy(), "m");
    EXPECT_EQ(ModelStore::existingPath(), legacy().string());
    writeFile(downloaded(), "m");
    EXPECT_EQ(ModelStore::existingPath(), downloaded().string());
    writeFile(bundled(), "m");
    EXPECT_EQ(ModelStore::existingPath(), bundled().string());
}

TEST_F(ModelStoreTest, PresenceIsExistenceAloneAndNeverCached)
{
    writeFile(ModelStore::partPath(), std::string(100, 'p'));
    EXPECT_FALSE(ModelStore::isReady()) << "the partial file never counts";

    writeFile(downloaded(), "");
    EXPECT_TRUE(ModelStore::isReady()) << "a zero-byte file counts";

    std::filesystem::remove(downloaded());
    EXPECT_FALSE(ModelStore::isReady());
}

TEST_F(ModelStoreTest, AFileChosenForTheRunReplacesEveryOtherPlace)
{
    writeFile(bundled(), "m");
    const auto chosen = platform.root / "elsewhere/my-model.bin";
    ModelStore::useFileForThisRun(chosen);
    EXPECT_FALSE(ModelStore::isReady()) << "a missing chosen file is no model, not a fallback to the others";

    writeFile(chosen, "m");
    EXPECT_EQ(ModelStore::existingPath(), chosen.string());

    ModelStore::useFileForThisRun({});
    EXPECT_EQ(ModelStore::existingPath(), bundled().string());
}
