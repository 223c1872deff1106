#include "model/import/ImportProbe.h"

#include "core/Translate.h"
#include "model/convert/CheckpointFolder.h"
#include "model/convert/ConversionFailure.h"
#include "platform/Installed.h"
#include "platform/MainLoop.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace talqo {
namespace {

constexpr const char* kReadme = "README.md";
// A model card's front matter comes first; the rest is not needed.
constexpr std::streamsize kReadmeLimit = 1 << 20;

std::string readStart(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(kReadmeLimit), '\0');
    stream.read(text.data(), kReadmeLimit);
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(stream.gcount(), 0)));
    return text;
}

std::string conversionMessage(ConversionFailure::Kind kind)
{
    ConversionFailure failure;
    failure.kind = kind;
    return failure.message();
}

} // namespace

ImportProbe::ImportProbe(HttpTransferFactory makeTransfer, std::string base)
    : m_resolver(std::move(makeTransfer), std::move(base))
{
}

void ImportProbe::start(const std::variant<HubRepositoryId, std::filesystem::path>& source, Handler handler)
{
    cancel();
    m_handler = std::move(handler);
    m_self = std::make_unique<SelfToken<ImportProbe>>(this);
    if (const auto* folder = std::get_if<std::filesystem::path>(&source)) {
        inspectFolder(*folder);
        return;
    }
    m_repository = std::get<HubRepositoryId>(source);
    m_resolver.resolveCommit(m_repository, [this](std::variant<std::string, HubError> commit) {
        if (const auto* error = std::get_if<HubError>(&commit))
            finish(error->message);
        else
            listFiles(std::get<std::string>(std::move(commit)));
    });
}

void ImportProbe::cancel()
{
    m_resolver.cancel();
    m_self.reset();
    m_handler = nullptr;
}

std::string ImportProbe::formatText(const Found& found)
{
    switch (found.format) {
    case Format::safetensors:
        return "safetensors";
    case Format::shardedSafetensors:
        return "safetensors, " + std::to_string(found.weightFiles) + " bo'lak";
    case Format::pytorch:
        return "pytorch_model.bin";
    }
    return {};
}

void ImportProbe::inspectFolder(const std::filesystem::path& folder)
{
    Outcome outcome;
    std::error_code error;
    const CheckpointFolder checkpoint = CheckpointFolder::inspect(folder);
    if (!std::filesystem::is_directory(folder, error)) {
        outcome = withValues(translate("ImportProbe", "Papka topilmadi: %1"), { folder.string() });
    } else if (checkpoint.isAdapter) {
        outcome = conversionMessage(ConversionFailure::Kind::adapter);
    } else if (checkpoint.config.empty()) {
        outcome = conversionMessage(ConversionFailure::Kind::noConfig);
    } else if (checkpoint.weights == CheckpointFolder::Weights::none) {
        outcome = conversionMessage(ConversionFailure::Kind::noWeights);
    } else {
        Found found;
        found.format = checkpoint.weights == CheckpointFolder::Weights::pytorch ? Format::pytorch
            : checkpoint.weights == CheckpointFolder::Weights::safetensorsIndex ? Format::shardedSafetensors
                                                                                : Format::safetensors;
        found.weightFiles = 0;
        for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
            std::error_code itemError;
            if (!item.is_regular_file(itemError))
                continue;
            const auto size = item.file_size(itemError);
            found.bytes += itemError ? 0 : static_cast<std::int64_t>(size);
            found.weightFiles += item.path().extension() == ".safetensors";
        }
        if (found.format != Format::shardedSafetensors)
            found.weightFiles = 1;
        found.license = HubListing::license(readStart(folder / kReadme));
        outcome = std::move(found);
    }
    // Every answer arrives as a Hub's would: later, on the main loop.
    installed<MainLoop>().post([self = m_self->weak(), outcome = std::move(outcome)]() mutable {
        if (ImportProbe* probe = self.get())
            probe->finish(std::move(outcome));
    });
}

void ImportProbe::listFiles(std::string commit)
{
    m_commit = std::move(commit);
    m_resolver.listTree(m_repository, m_commit, [this](std::variant<std::vector<HubFile>, HubError> files) {
        if (const auto* error = std::get_if<HubError>(&files))
            finish(error->message);
        else
            choose(std::get<std::vector<HubFile>>(std::move(files)));
    });
}

void ImportProbe::choose(std::vector<HubFile> tree)
{
    m_tree = std::move(tree);
    auto selection = HubListing::select(m_tree, m_repository.path());
    if (const auto* error = std::get_if<HubError>(&selection)) {
        finish(error->message);
        return;
    }
    m_selection = std::get<HubListing::Selection>(std::move(selection));
    if (m_selection.index.empty()) {
        readLicense();
        return;
    }
    // The shards, and so the size, are known only from the index's text.
    const auto index = std::find_if(m_selection.files.begin(), m_selection.files.end(),
        [this](const HubFile& file) { return file.path == m_selection.index; });
    m_resolver.fetchText(m_repository, m_commit, *index, [this](std::variant<std::string, HubError> text) {
        if (const auto* error = std::get_if<HubError>(&text)) {
            finish(error->message);
            return;
        }
        auto withShards = HubListing::addShards(std::move(m_selection), m_tree, std::get<std::string>(text));
        if (const auto* error = std::get_if<HubError>(&withShards)) {
            finish(error->message);
            return;
        }
        m_selection = std::get<HubListing::Selection>(std::move(withShards));
        readLicense();
    });
}

void ImportProbe::readLicense()
{
    Found found;
    found.commit = m_commit;
    found.format = !m_selection.index.empty() ? Format::shardedSafetensors
        : !m_selection.weights.empty() && m_selection.weights.front() == "pytorch_model.bin" ? Format::pytorch
                                                                                             : Format::safetensors;
    found.weightFiles = m_selection.weights.size();
    for (const HubFile& file : m_selection.files)
        found.bytes += file.size;

    const auto readme = std::find_if(
        m_selection.files.begin(), m_selection.files.end(), [](const HubFile& file) { return file.path == kReadme; });
    if (readme == m_selection.files.end()) {
        finish(std::move(found));
        return;
    }
    m_resolver.fetchText(
        m_repository, m_commit, *readme, [this, found](std::variant<std::string, HubError> text) mutable {
            // A model card that cannot be read only leaves the license unknown.
            if (const auto* card = std::get_if<std::string>(&text))
                found.license = HubListing::license(*card);
            finish(std::move(found));
        });
}

void ImportProbe::finish(Outcome outcome)
{
    Handler handler = std::move(m_handler);
    m_handler = nullptr;
    if (handler)
        handler(std::move(outcome));
}

} // namespace talqo
