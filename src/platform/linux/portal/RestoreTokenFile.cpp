/*
 * Stores one token in one file and reads it back; the object holds just the path, so all state is
 * on disk. replace writes with mode 0600, which is what read demands before it opens the file, so
 * the two must change together. Whatever read does not accept comes back as empty, the same as no
 * token.
 */
#include "platform/linux/portal/RestoreTokenFile.h"

#include "platform/AtomicFile.h"

#include <algorithm>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace talqo {
namespace {

// A token is a short printable string; anything else was not written by Talqo.
constexpr std::size_t kLongestToken = 1024;

bool plausible(const std::string& token)
{
    return !token.empty() && token.size() <= kLongestToken
        && std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 127; });
}

} // namespace

RestoreTokenFile::RestoreTokenFile(std::filesystem::path path)
    : m_path(std::move(path))
{
}

std::string RestoreTokenFile::read() const
{
    // A token others could read may have been copied: it is not used.
    struct stat status { };
    if (::stat(m_path.c_str(), &status) != 0 || (status.st_mode & 077) != 0 || status.st_uid != ::getuid())
        return {};
    std::ifstream in(m_path, std::ios::binary);
    // One byte more than the limit, so that a longer file shows itself: it fills 1025 bytes and
    // plausible refuses the size, where a buffer of 1024 would pass a cut token.
    std::string token(kLongestToken + 1, '\0');
    in.read(token.data(), static_cast<std::streamsize>(token.size()));
    token.resize(static_cast<std::size_t>(in.gcount()));
    return plausible(token) ? token : std::string();
}

std::string RestoreTokenFile::replace(const std::string& token) const
{
    std::error_code error;
    if (token.empty()) {
        // Removing a file that is not there sets no error, so clearing twice succeeds.
        std::filesystem::remove(m_path, error);
        return error ? m_path.string() + ": " + error.message() : std::string();
    }
    std::filesystem::create_directories(m_path.parent_path(), error);
    if (error)
        return m_path.parent_path().string() + ": " + error.message();
    const std::string failure = AtomicFile::write(m_path, token, 0600);
    return failure.empty() ? failure : m_path.string() + ": " + failure;
}

} // namespace talqo
