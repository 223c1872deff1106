#include "history/KeptTakes.h"

#include "core/TovraLog.h"
#include "history/WavFile.h"
#include "platform/AtomicFile.h"
#include "platform/StateFolder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace talqo::KeptTakes {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "take-";
constexpr std::string_view kSuffix = ".wav";

bool isTakeName(const std::string& name)
{
    return name.size() > kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) && name.ends_with(kSuffix);
}

// AtomicFile writes a take as ".<take name>.<writer's pid>.<counter>.<random>.tmp";
// the writer's pid when name is such a temporary.
std::optional<pid_t> temporaryWriter(const std::string& name)
{
    constexpr std::string_view kTemporarySuffix = ".tmp";
    const std::size_t wav = name.find(kSuffix);
    if (!name.starts_with('.') || !name.ends_with(kTemporarySuffix) || wav == std::string::npos
        || !isTakeName(name.substr(1, wav + kSuffix.size() - 1)) || name[wav + kSuffix.size()] != '.')
        return std::nullopt;
    const char* first = name.data() + wav + kSuffix.size() + 1;
    const char* last = name.data() + name.size() - kTemporarySuffix.size();
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(first, last, pid);
    if (error != std::errc() || end == first || *end != '.' || pid <= 0)
        return std::nullopt;
    return pid;
}

// A writer that is alive may be in the middle of its take; a dead one left
// its temporary behind when it was killed or crashed.
bool writerIsGone(pid_t pid)
{
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Milliseconds since 1970 first, so the names sort by age; the process and a
// counter keep two takes of one millisecond apart.
fs::path freshName()
{
    static std::atomic<unsigned> counter { 0 };
    const auto now
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    return StateFolder::path()
        / (std::string(kPrefix) + std::to_string(now.count()) + "-" + std::to_string(::getpid()) + "-"
            + std::to_string(counter++) + std::string(kSuffix));
}

} // namespace

std::optional<fs::path> keep(const std::vector<float>& samples)
{
    std::string failure = StateFolder::prepare();
    const fs::path take = freshName();
    if (failure.empty())
        failure = AtomicFile::write(take, WavFile::encode(samples), 0600);
    if (!failure.empty()) {
        TovraLog::write("yozuv saqlanmadi: " + failure);
        return std::nullopt;
    }
    return take;
}

std::optional<std::vector<float>> read(const fs::path& take)
{
    std::ifstream in(take, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::optional<std::vector<float>> samples = WavFile::decode(bytes.str());
    if (!samples) {
        TovraLog::write("yozuv buzilgan, o'chirildi: " + take.filename().string());
        discard(take);
    }
    return samples;
}

void discard(const fs::path& take)
{
    std::error_code error;
    fs::remove(take, error);
    if (error)
        TovraLog::write("yozuv o'chirilmadi: " + take.filename().string() + ": " + error.message());
}

std::vector<fs::path> sweep()
{
    std::vector<fs::path> kept;
    std::error_code error;
    fs::directory_iterator entries(StateFolder::path(), error);
    if (error)
        return kept;
    const auto oldest = fs::file_time_type::clock::now() - kMaxAge;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (const std::optional<pid_t> writer = temporaryWriter(name)) {
            // Past the age of any take, the pid may belong to another process by now.
            const auto written = entry.last_write_time(error);
            const bool stale = writerIsGone(*writer) || (!error && written < oldest);
            if (stale && entry.is_regular_file(error)) {
                TovraLog::write("yozuvning chala qolgan vaqtinchalik fayli o'chirildi: " + name);
                discard(entry.path());
            }
            continue;
        }
        if (!isTakeName(name) || !entry.is_regular_file(error))
            continue;
        const auto written = entry.last_write_time(error);
        if (!error && written < oldest) {
            TovraLog::write("yozuv 7 kundan eski, o'chirildi: " + name);
            discard(entry.path());
        } else if (read(entry.path())) {
            kept.push_back(entry.path());
        }
    }
    std::sort(kept.begin(), kept.end());
    return kept;
}

} // namespace talqo::KeptTakes
