/*
 * Makes test audio with ffmpeg and espeak-ng and returns it as mono float samples at 16 kHz.
 * Generated sound and spoken text are both written as a WAV file first, then decoded through the
 * same raw float step, so the two kinds can be joined freely. A tool that fails marks the running
 * test as failed and yields an empty clip.
 */
#include "SpeechClips.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace talqo::test {
namespace {

// The command goes through the shell, so it may hold several arguments and quotes. Only status 0
// counts as success; a program that is not installed gives another status.
bool run(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

std::string quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

} // namespace

SpeechClips::SpeechClips(std::filesystem::path folder)
    : m_folder(std::move(folder))
{
    std::filesystem::create_directories(m_folder);
}

// The input is put into the command as it is, because it carries ffmpeg options of its own, such
// as "-f lavfi -i" with a source. A repeated name overwrites the earlier file, which does no harm
// to samples already returned.
std::vector<float> SpeechClips::generated(const std::string& name, const std::string& input) const
{
    const auto path = m_folder / (name + ".wav");
    if (!run("ffmpeg -nostdin -v error -y " + input + " -ar 16000 -ac 1 " + quoted(path))) {
        ADD_FAILURE() << "ffmpeg could not make " << name << " from " << input;
        return {};
    }
    return decoded(path);
}

std::vector<float> SpeechClips::spoken(const std::string& voice, const std::string& text) const
{
    const auto path = m_folder / ("espeak-" + voice + ".wav");
    if (!run("espeak-ng -v " + voice + " -w " + quoted(path) + " '" + text + "'")) {
        ADD_FAILURE() << "espeak-ng could not speak " << voice;
        return {};
    }
    return decoded(path);
}

// Converts to 16 kHz mono whatever rate the file has, so speech from espeak-ng matches the
// generated clips. The raw file takes its name from the input's stem.
std::vector<float> SpeechClips::decoded(const std::filesystem::path& file) const
{
    const auto raw = m_folder / (file.stem().string() + ".f32");
    if (!run("ffmpeg -nostdin -v error -y -i " + quoted(file) + " -f f32le -ar 16000 -ac 1 " + quoted(raw))) {
        ADD_FAILURE() << "ffmpeg could not decode " << file;
        return {};
    }
    std::ifstream in(raw, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Whole floats only: 10 bytes would give 2 samples, and the copy below then takes 8 bytes.
    std::vector<float> samples(bytes.size() / sizeof(float));
    // Copying the bytes avoids reading floats through a char buffer. It relies on a little-endian
    // machine, since f32le is the order ffmpeg wrote.
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

std::size_t samplesIn(double seconds)
{
    // The cast drops any fraction: 0.5 seconds give 8000 samples.
    return static_cast<std::size_t>(seconds * 16000.0);
}

// Places the parts end to end in the given order with no gap, so the sizes of the parts before a
// clip add up to its position. An empty part adds nothing.
std::vector<float> joined(const std::vector<std::vector<float>>& parts)
{
    std::vector<float> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace talqo::test
