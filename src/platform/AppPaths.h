#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace talqo {

// Where the user's and the application's files are.
class AppPaths {
public:
    AppPaths() = default;
    virtual ~AppPaths() = default;
    AppPaths(const AppPaths&) = delete;
    AppPaths& operator=(const AppPaths&) = delete;

    // The path of a resource shipped with the application, if it exists.
    virtual std::optional<std::filesystem::path> resourcePath(std::string_view name) const = 0;
    // The user's home folder as a string, without a trailing slash.
    virtual std::string homeFolder() const = 0;
    // The per-user application-data folder (it may not exist yet).
    virtual std::filesystem::path applicationSupportFolder() const = 0;
    // The per-user state folder: what the application keeps between runs
    // that is neither a setting nor a document (it may not exist yet).
    virtual std::filesystem::path stateFolder() const = 0;
    // The per-user configuration folder: files the user may edit by hand
    // (it may not exist yet).
    virtual std::filesystem::path configFolder() const = 0;
};

} // namespace talqo
