#include "model/ModelStore.h"

#include "platform/AppPaths.h"
#include "platform/Installed.h"

#include <system_error>

namespace talqo::ModelStore {
namespace {

constexpr const char* kFileName = "ggml-tovrastt.bin";

bool fileExists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

std::filesystem::path& fileForThisRun()
{
    static std::filesystem::path path;
    return path;
}

} // namespace

const std::string& url()
{
    // Checked when the build is configured: https and the right file name.
    static const std::string address = TALQO_MODEL_URL;
    return address;
}

bool isAddressConfigured()
{
    return TALQO_MODEL_URL_CONFIGURED != 0;
}

const std::string& expectedSha256()
{
    // Checked when the build is configured: 64 hex digits or nothing.
    static const std::string digest = TALQO_MODEL_SHA256;
    return digest;
}

std::filesystem::path downloadedPath()
{
    return installed<AppPaths>().applicationSupportFolder() / "Talqo/models" / kFileName;
}

std::filesystem::path partPath()
{
    std::filesystem::path part = downloadedPath();
    part += ".part";
    return part;
}

std::optional<std::string> existingPath()
{
    if (const auto& chosen = fileForThisRun(); !chosen.empty())
        return fileExists(chosen) ? std::optional(chosen.string()) : std::nullopt;
    const AppPaths& paths = installed<AppPaths>();
    if (const auto bundled = paths.resourcePath(kFileName))
        return bundled->string();
    if (const auto downloaded = downloadedPath(); fileExists(downloaded))
        return downloaded.string();
    if (std::string home = paths.homeFolder() + "/tovra-stt/models/" + kFileName; fileExists(home))
        return home;
    return std::nullopt;
}

bool isReady()
{
    return existingPath().has_value();
}

void useFileForThisRun(const std::filesystem::path& path)
{
    fileForThisRun() = path;
}

} // namespace talqo::ModelStore
