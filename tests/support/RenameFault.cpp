#include "RenameFault.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <string>

namespace {

std::mutex g_mutex;
std::string g_destination;
int g_error = 0;

} // namespace

// The program's own definition comes before the C library's for every caller in it.
extern "C" int rename(const char* from, const char* to) noexcept
{
    {
        std::lock_guard lock(g_mutex);
        if (!g_destination.empty() && g_destination == to) {
            errno = g_error;
            return -1;
        }
    }
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace talqo::test {

RenameFault::RenameFault(const std::filesystem::path& destination, int error)
{
    std::lock_guard lock(g_mutex);
    g_destination = destination.string();
    g_error = error;
}

RenameFault::~RenameFault()
{
    std::lock_guard lock(g_mutex);
    g_destination.clear();
}

} // namespace talqo::test
