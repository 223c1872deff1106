#pragma once

#include <filesystem>
#include <string>

namespace talqo {

// The portal's restore token, kept where only the user can read it: whoever
// holds it may send keys to the user's windows without asking.
class RestoreTokenFile {
public:
    explicit RestoreTokenFile(std::filesystem::path path);

    // The kept token; empty when there is none or it cannot be read.
    std::string read() const;
    // Keeps token in place of the one before (tokens serve once); an empty
    // token removes the file. The failure, empty on success.
    std::string replace(const std::string& token) const;

private:
    std::filesystem::path m_path;
};

} // namespace talqo
