#include "model/ModelCatalogue.h"

#include "core/Translate.h"
#include "model/ModelCatalogueData.h"
#include "model/ModelStore.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace talqo::ModelCatalogue {
namespace {

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (;;) {
        const auto end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            return parts;
        text.remove_prefix(end + 1);
    }
}

bool isLowerHex(std::string_view text, std::size_t length)
{
    return text.size() == length && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// "hub:owner/name@<40 hex>#q5_0": a fine-tune pinned to a commit, and the type it is converted to.
std::optional<std::pair<std::string, std::string>> parseFineTune(std::string_view address)
{
    constexpr std::string_view kScheme = "hub:";
    if (!address.starts_with(kScheme))
        return std::nullopt;
    address.remove_prefix(kScheme.size());
    const auto at = address.find('@');
    const auto hash = address.find('#');
    if (at == std::string_view::npos || hash == std::string_view::npos || hash < at)
        return std::nullopt;
    const std::string_view repository = address.substr(0, at);
    const std::string_view commit = address.substr(at + 1, hash - at - 1);
    const std::string_view type = address.substr(hash + 1);
    const auto slash = repository.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == repository.size()
        || repository.find('/', slash + 1) != std::string_view::npos || !isLowerHex(commit, 40)
        || (type != "q5_0" && type != "q8_0" && type != "f16"))
        return std::nullopt;
    return std::pair { std::string(address.substr(0, hash)), std::string(type) };
}

ModelEntry configuredEntry()
{
    ModelEntry entry;
    entry.id = std::string(kConfiguredId);
    entry.title = translate("ModelCatalogue", "Talqo modeli (o'zbek tiliga moslangan)");
    entry.url = ModelStore::url();
    entry.exactBytes = ModelStore::expectedBytes;
    entry.listedBytes = ModelStore::expectedBytes;
    entry.digestAlgorithm = Digest::Algorithm::sha256;
    entry.digest = ModelStore::expectedSha256();
    entry.speed = translate("ModelCatalogue", "tez");
    entry.accuracy = translate("ModelCatalogue", "o'zbek tiliga moslangan");
    entry.license = "Talqo";
    return entry;
}

std::vector<ModelEntry> build()
{
    std::vector<ModelEntry> all;
    if (ModelStore::isAddressConfigured())
        all.push_back(configuredEntry());
    // The table is checked by a test; a row that does not parse cannot ship.
    for (ModelEntry& entry : parse(kModelCatalogueTable).entries)
        all.push_back(std::move(entry));
    return all;
}

} // namespace

std::optional<std::int64_t> parseSize(std::string_view text)
{
    const auto space = text.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    const std::string_view unit = text.substr(space + 1);
    const double scale = unit == "MiB" ? 1 << 20 : unit == "GiB" ? 1 << 30 : 0;
    double amount = 0;
    const auto number = text.substr(0, space);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), amount);
    if (scale == 0 || error != std::errc() || end != number.data() + number.size() || amount <= 0)
        return std::nullopt;
    return static_cast<std::int64_t>(std::llround(amount * scale));
}

Parsed parse(std::string_view table)
{
    Parsed parsed;
    int number = 0;
    for (std::string_view line : split(table, '\n')) {
        ++number;
        if (line.empty() || line.starts_with('#'))
            continue;
        const auto fields = split(line, '\t');
        const auto size = fields.size() == 8 ? parseSize(fields[1]) : std::nullopt;
        const auto fineTune = fields.size() == 8 ? parseFineTune(fields[3]) : std::nullopt;
        const bool readyMade = fields.size() == 8 && isLowerHex(fields[2], 40) && fields[3].starts_with("https://");
        const bool converted = fineTune && fields[2] == "-";
        if (!size || fields[0].empty() || !(readyMade || converted) || fields[4].empty() || fields[5].empty()
            || fields[6].empty() || fields[7].empty() || (fields[7] != "-" && !fields[7].starts_with("https://"))) {
            parsed.error = "line " + std::to_string(number) + " is not an entry: " + std::string(line);
            return parsed;
        }
        ModelEntry entry;
        entry.id = std::string(fields[0]);
        entry.title = entry.id;
        entry.listedBytes = *size;
        if (readyMade) {
            entry.digestAlgorithm = Digest::Algorithm::sha1;
            entry.digest = std::string(fields[2]);
            entry.url = std::string(fields[3]);
        } else {
            entry.hubRepository = fineTune->first;
            entry.weightType = fineTune->second;
        }
        entry.speed = std::string(fields[4]);
        entry.accuracy = std::string(fields[5]);
        entry.license = std::string(fields[6]);
        entry.source = fields[7] == "-" ? std::string() : std::string(fields[7]);
        parsed.entries.push_back(std::move(entry));
    }
    return parsed;
}

const std::vector<ModelEntry>& entries()
{
    static const std::vector<ModelEntry> all = build();
    return all;
}

const ModelEntry* find(std::string_view id)
{
    for (const ModelEntry& entry : entries()) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

const ModelEntry& defaultEntry()
{
    if (const ModelEntry* configured = find(kConfiguredId))
        return *configured;
    return *find(kRecommendedId);
}

} // namespace talqo::ModelCatalogue
