/*
 * Runs shell commands for the tests and measures audio. The sound helpers build on the command
 * helpers: an audio file is turned into raw floats by sox and read back, and the source list is
 * polled through pactl. Failures come back as an empty result or false, without an exception for a
 * failed command.
 */
#include "SoundTools.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace talqo::test {

int run(const std::string& command)
{
    return std::system(command.c_str());
}

std::string output(const std::string& command)
{
    // pclose waits for the command to end. Its exit status is dropped, so callers have to check
    // the text.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string text;
    if (!pipe)
        return text;
    char chunk[256];
    while (const std::size_t read = std::fread(chunk, 1, sizeof chunk, pipe.get()))
        text.append(chunk, read);
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

bool waitForSource(const std::string& name, bool listed)
{
    // The -x matches whole lines only, so a name that is part of a longer one does not count.
    const std::string command = "pactl list short sources | cut -f2 | grep -qx '" + name + "'";
    for (int attempt = 0; attempt < 100; ++attempt) {
        if ((run(command) == 0) == listed)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

std::vector<float> samplesOf(const std::filesystem::path& file)
{
    // Raw output has no header, so the file size divided by 4 is the number of samples.
    const std::filesystem::path raw = file.string() + ".f32";
    if (run("sox '" + file.string() + "' -t raw -e floating-point -b 32 -c 1 '" + raw.string() + "'") != 0)
        return {};
    std::vector<float> samples(std::filesystem::file_size(raw) / sizeof(float));
    std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(raw.c_str(), "rb"), std::fclose);
    if (!in || std::fread(samples.data(), sizeof(float), samples.size(), in.get()) != samples.size())
        return {};
    return samples;
}

float peakOf(const std::vector<float>& samples)
{
    float peak = 0;
    for (const float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

double energyOf(const std::vector<float>& samples)
{
    double sum = 0;
    for (const float sample : samples)
        sum += double(sample) * sample;
    return sum;
}

} // namespace talqo::test
