#include "model/ModelCatalogue.h"

#include "model/ModelCatalogueData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

using talqo::ModelEntry;
namespace ModelCatalogue = talqo::ModelCatalogue;

namespace {

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The pinned whisper.cpp sources' own word on each model: its published size and SHA-1.
struct Published {
    std::string size;
    std::string sha1;
};

std::map<std::string, Published> publishedModels()
{
    const std::string readme = readText(TALQO_WHISPER_MODELS_DIR "/README.md");
    // | large-v3-turbo-q5_0 | 547 MiB | `e050f7970618a659205450ad97eb95a18d69c9ee` |
    const std::regex row(R"(\|\s*([^|\s]+)\s*\|\s*([0-9.]+ [MG]iB)\s*\|\s*`([0-9a-f]{40})`\s*\|)");
    std::map<std::string, Published> models;
    for (std::sregex_iterator match(readme.begin(), readme.end(), row), end; match != end; ++match)
        models[(*match)[1]] = Published { (*match)[2], (*match)[3] };
    return models;
}

// The address download-ggml-model.sh fetches a model from: $src/$pfx-<name>.bin.
std::string publishedAddress(const std::string& id)
{
    const std::string script = readText(TALQO_WHISPER_MODELS_DIR "/download-ggml-model.sh");
    std::smatch source;
    std::smatch prefix;
    if (!std::regex_search(script, source, std::regex("\nsrc=\"([^\"]+)\""))
        || !std::regex_search(script, prefix, std::regex("\npfx=\"([^\"]+)\"")))
        return "";
    return source[1].str() + "/" + prefix[1].str() + "-" + id + ".bin";
}

TEST(ModelCatalogueTest, TheTableAgreesWithThePinnedWhisperSources)
{
    const ModelCatalogue::Parsed table = ModelCatalogue::parse(talqo::kModelCatalogueTable);
    ASSERT_EQ(table.error, "");
    ASSERT_FALSE(table.entries.empty());
    const auto published = publishedModels();
    ASSERT_FALSE(published.empty()) << "the README's table of models was not found";
    for (const ModelEntry& entry : table.entries) {
        SCOPED_TRACE(entry.id);
        const auto found = published.find(entry.id);
        ASSERT_NE(found, published.end()) << "not a published model";
        EXPECT_EQ(entry.digest, found->second.sha1);
        EXPECT_EQ(entry.listedBytes, ModelCatalogue::parseSize(found->second.size));
        EXPECT_EQ(entry.url, publishedAddress(entry.id));
        EXPECT_EQ(entry.digestAlgorithm, talqo::Digest::Algorithm::sha1);
        EXPECT_EQ(entry.id.find(".en"), std::string::npos) << "English-only models cannot write Uzbek";
    }
}

TEST(ModelCatalogueTest, EveryEntryCanBeDownloadedAndTheRecommendedOneIsThere)
{
    const auto& entries = ModelCatalogue::entries();
    ASSERT_NE(ModelCatalogue::find(ModelCatalogue::kRecommendedId), nullptr);
    EXPECT_EQ(ModelCatalogue::find("medium"), nullptr);
    for (const ModelEntry& entry : entries) {
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(ModelCatalogue::find(entry.id), &entry) << "ids are unique";
        EXPECT_TRUE(entry.url.starts_with("https://"));
        EXPECT_FALSE(entry.speed.empty());
        EXPECT_FALSE(entry.accuracy.empty());
        EXPECT_GT(entry.listedBytes, 0);
        EXPECT_EQ(entry.fileName(), "ggml-" + entry.id + ".bin");
    }
    if (const ModelEntry* configured = ModelCatalogue::find(ModelCatalogue::kConfiguredId)) {
        EXPECT_EQ(&entries.front(), configured) << "the configured model comes first";
        EXPECT_EQ(&ModelCatalogue::defaultEntry(), configured);
    } else {
        EXPECT_EQ(ModelCatalogue::defaultEntry().id, ModelCatalogue::kRecommendedId);
    }
}

TEST(ModelCatalogueTest, MalformedRowsAndSizesAreRefused)
{
    const std::string sha = std::string(40, 'a');
    const struct {
        const char* label;
        std::string table;
        std::string error;
    } cases[] = {
        { "comments and blank lines only", "# a comment\n\n", "" },
        { "a good row", "m\t1.5 GiB\t" + sha + "\thttps://h/m.bin\ttez\taniq\n", "" },
        { "too few fields", "# c\nm\t1 MiB\t" + sha + "\thttps://h/m.bin\ttez\n",
            "line 2 is not an entry: m\t1 MiB\t" + sha + "\thttps://h/m.bin\ttez" },
        { "a plain http address", "m\t1 MiB\t" + sha + "\thttp://h/m.bin\ttez\taniq",
            "line 1 is not an entry: m\t1 MiB\t" + sha + "\thttp://h/m.bin\ttez\taniq" },
        { "an upper-case digest", "m\t1 MiB\t" + std::string(40, 'A') + "\thttps://h/m.bin\ttez\taniq",
            "line 1 is not an entry: m\t1 MiB\t" + std::string(40, 'A') + "\thttps://h/m.bin\ttez\taniq" },
        { "a size without a unit", "m\t547\t" + sha + "\thttps://h/m.bin\ttez\taniq",
            "line 1 is not an entry: m\t547\t" + sha + "\thttps://h/m.bin\ttez\taniq" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(ModelCatalogue::parse(row.table).error, row.error);
    }

    const struct {
        const char* text;
        std::optional<std::int64_t> bytes;
    } sizes[] = {
        { "547 MiB", 547LL << 20 },
        { "1.5 GiB", 3LL << 29 },
        { "142 MB", std::nullopt },
        { "0 MiB", std::nullopt },
        { "x MiB", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& size : sizes)
        EXPECT_EQ(ModelCatalogue::parseSize(size.text), size.bytes) << size.text;
}

} // namespace
