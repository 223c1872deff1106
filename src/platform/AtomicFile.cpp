#include "platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace talqo {
namespace {

std::string reason(int error)
{
    return std::generic_category().message(error);
}

// A fresh name beside path; the exclusive creation makes a clash an error, not a takeover.
std::filesystem::path temporaryBeside(const std::filesystem::path& path)
{
    static std::atomic<unsigned> counter { 0 };
    thread_local std::mt19937 random { std::random_device {}() };
    const std::string suffix
        = std::to_string(::getpid()) + "." + std::to_string(counter++) + "." + std::to_string(random());
    return path.parent_path() / ("." + path.filename().string() + "." + suffix + ".tmp");
}

std::string syncFolder(const std::filesystem::path& path)
{
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return reason(errno);
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    return synced ? std::string() : reason(error);
}

} // namespace

AtomicFile::AtomicFile(std::filesystem::path finalPath)
    : m_final(std::move(finalPath))
{
}

AtomicFile::~AtomicFile()
{
    discard();
}

template <class Create> std::string AtomicFile::claim(Create create)
{
    if (!m_temporary.empty())
        return reason(EBUSY);
    if (m_final.filename().empty())
        return reason(EISDIR);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::filesystem::path candidate = temporaryBeside(m_final);
        if (create(candidate)) {
            m_temporary = candidate;
            return {};
        }
        if (errno != EEXIST)
            return reason(errno);
    }
    return reason(EEXIST);
}

std::string AtomicFile::open(std::optional<mode_t> mode)
{
    std::string failure = claim([this](const std::filesystem::path& candidate) {
        m_fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return m_fd >= 0;
    });
    if (failure.empty() && mode && ::fchmod(m_fd, *mode) != 0) {
        failure = reason(errno);
        discard();
    }
    return failure;
}

std::string AtomicFile::link(const std::filesystem::path& existing)
{
    std::string failure = claim([&existing](const std::filesystem::path& candidate) {
        return ::link(existing.c_str(), candidate.c_str()) == 0;
    });
    if (!failure.empty())
        return failure;
    // Held open so that commit() can flush it like a file of new bytes.
    m_fd = ::open(m_temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        failure = reason(errno);
        discard();
    }
    return failure;
}

std::string AtomicFile::write(std::string_view bytes)
{
    if (m_fd < 0)
        return reason(EBADF);
    if (writeAll(m_fd, bytes))
        return {};
    const int error = errno;
    discard();
    return reason(error);
}

std::string AtomicFile::commit()
{
    if (m_fd < 0)
        return reason(EBADF);
    const bool synced = ::fsync(m_fd) == 0;
    const int syncError = errno;
    const bool closed = ::close(m_fd) == 0;
    const int closeError = errno;
    m_fd = -1;
    if (!synced || !closed) {
        discard();
        return reason(synced ? closeError : syncError);
    }
    if (::rename(m_temporary.c_str(), m_final.c_str()) != 0) {
        const int error = errno;
        discard();
        return reason(error);
    }
    m_temporary.clear();
    return syncFolder(m_final);
}

void AtomicFile::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

std::string AtomicFile::write(const std::filesystem::path& path, std::string_view text, std::optional<mode_t> mode)
{
    AtomicFile file(path);
    std::string failure = file.open(mode);
    if (failure.empty())
        failure = file.write(text);
    if (failure.empty())
        failure = file.commit();
    return failure;
}

std::string AtomicFile::replace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        return reason(errno);
    return syncFolder(to);
}

bool AtomicFile::writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace talqo
