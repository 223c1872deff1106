// Decoding a 10-minute MP3 and a 10-minute AAC file to 16 kHz mono float with
// the media reader, against the ffmpeg command doing the same through a pipe,
// and the decode's peak memory against the size of the sample array; then
// the time and peak memory the reader spends on sparse files of zeros named
// as media, which hold no sound at all.
//   bench_media [SECONDS]   (default 600)
#include "platform/linux/ffmpeg/FFmpegMediaReaders.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// Processor time (user + system) of this process or of its waited-for children.
double cpuSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Wall-clock and processor time of one decode: on a busy machine only the
// second compares fairly.
struct Timing {
    double wall = 1e9;
    double cpu = 1e9;

    void keepBest(const Timing& other)
    {
        wall = std::min(wall, other.wall);
        cpu = std::min(cpu, other.cpu);
    }
};

// A value of /proc/self/status in kB ("VmRSS", "VmHWM").
long statusKb(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::atol(line.c_str() + key.size() + 1);
    return -1;
}

// Starts the peak (VmHWM) again from the current resident size.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Decode {
    Timing time;
    std::size_t samples = 0;
    long peakKb = 0; // above the resident size before the decode
};

// Opens and reads as far as the reader goes, whatever it finds.
Decode readAsFarAsItGoes(talqo::MediaReaders& readers, const std::filesystem::path& file)
{
    resetPeak();
    const long before = statusKb("VmRSS");
    const auto start = Clock::now();
    const double cpuStart = cpuSeconds(RUSAGE_SELF);
    Decode result;
    {
        auto opened = readers.open(file);
        std::vector<float> samples;
        if (opened.reader && opened.reader->start())
            while (opened.reader->readInto(samples).status == talqo::MediaRead::Status::chunk) { }
        result.samples = samples.size();
    }
    result.time = { seconds(Clock::now() - start), cpuSeconds(RUSAGE_SELF) - cpuStart };
    result.peakKb = statusKb("VmHWM") - before;
    return result;
}

Decode decodeWithReader(talqo::MediaReaders& readers, const std::filesystem::path& file)
{
    resetPeak();
    const long before = statusKb("VmRSS");
    const auto start = Clock::now();
    const double cpuStart = cpuSeconds(RUSAGE_SELF);
    Decode result;
    {
        auto opened = readers.open(file);
        if (!opened.reader || !opened.reader->start())
            return result;
        std::vector<float> samples;
        // As the transcriber does: room for the whole take before decoding.
        samples.reserve(std::size_t(std::ceil(opened.reader->durationSeconds() * 16000)) + 16000);
        while (opened.reader->readInto(samples).status == talqo::MediaRead::Status::chunk) { }
        result.time = { seconds(Clock::now() - start), cpuSeconds(RUSAGE_SELF) - cpuStart };
        result.samples = samples.size();
        result.peakKb = statusKb("VmHWM") - before;
    }
    return result;
}

Timing decodeWithCommand(const std::filesystem::path& file, std::size_t& bytes)
{
    const std::string command = "ffmpeg -nostdin -v error -i '" + file.string() + "' -ac 1 -ar 16000 -f f32le -";
    const auto start = Clock::now();
    const double cpuStart = cpuSeconds(RUSAGE_CHILDREN);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::vector<char> buffer(1 << 16);
    bytes = 0;
    while (const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe))
        bytes += count;
    if (pclose(pipe) != 0)
        return {};
    return { seconds(Clock::now() - start), cpuSeconds(RUSAGE_CHILDREN) - cpuStart };
}

bool make(const std::filesystem::path& file, int duration, const std::string& codec)
{
    // Stereo noise at 44.1 kHz: the resampler and the channel average both work.
    const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i 'anoisesrc=c=pink:r=44100:a=0.2:d="
        + std::to_string(duration) + "' -ac 2 " + codec + " '" + file.string() + "'";
    return std::system(command.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int duration = argc > 1 ? std::atoi(argv[1]) : 600;
    const auto folder = std::filesystem::temp_directory_path() / ("talqo-bench-media-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const struct {
        const char* name;
        const char* codec;
    } files[] = { { "noise.mp3", "-c:a libmp3lame -b:a 128k" }, { "noise.m4a", "-c:a aac -b:a 128k" } };

    talqo::FFmpegMediaReaders readers;
    std::printf("%d-second files, best of 3 runs each\n", duration);
    for (const auto& entry : files) {
        const auto file = folder / entry.name;
        if (!make(file, duration, entry.codec)) {
            std::printf("%s: ffmpeg could not make the file\n", entry.name);
            continue;
        }
        Timing ours;
        Timing theirs;
        Decode decode;
        std::size_t bytes = 0;
        for (int run = 0; run < 3; ++run) {
            // Alternate the order so neither side always finds a warm cache.
            if (run % 2 == 0) {
                decode = decodeWithReader(readers, file);
                theirs.keepBest(decodeWithCommand(file, bytes));
            } else {
                theirs.keepBest(decodeWithCommand(file, bytes));
                decode = decodeWithReader(readers, file);
            }
            ours.keepBest(decode.time);
        }
        const double arrayKb = double(decode.samples) * sizeof(float) / 1024.0;
        std::printf("%s: reader %.3f s, ffmpeg command %.3f s, wall-clock ratio %.2f; processor %.3f s against %.3f "
                    "s, ratio %.2f (goal <= 1.0); samples %zu (command %zu)\n",
            entry.name, ours.wall, theirs.wall, ours.wall / theirs.wall, ours.cpu, theirs.cpu, ours.cpu / theirs.cpu,
            decode.samples, bytes / sizeof(float));
        std::printf("%s: decode peak %.1f MB above the start, sample array %.1f MB, ratio %.2f (goal <= 1.1)\n",
            entry.name, double(decode.peakKb) / 1024.0, arrayKb / 1024.0, double(decode.peakKb) / arrayKb);
    }

    const struct {
        const char* name;
        std::uintmax_t gigabytes;
    } zeros[] = { { "zeros.mp3", 1 }, { "zeros.mp3", 5 }, { "zeros.m4a", 1 }, { "zeros.flac", 1 } };
    for (const auto& entry : zeros) {
        const auto file = folder / entry.name;
        std::filesystem::remove(file);
        std::ofstream { file };
        std::filesystem::resize_file(file, entry.gigabytes << 30);
        const Decode decode = readAsFarAsItGoes(readers, file);
        std::printf("%s of %ju GB zeros: %.3f s (processor %.3f s), peak %.1f MB above the start, %zu samples\n",
            entry.name, entry.gigabytes, decode.time.wall, decode.time.cpu, double(decode.peakKb) / 1024.0,
            decode.samples);
        std::filesystem::remove(file);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
