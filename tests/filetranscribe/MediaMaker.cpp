#include "MediaMaker.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace talqo::test {

bool runCommand(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

MediaMaker::MediaMaker(std::filesystem::path folder)
    : m_folder(std::move(folder))
{
    std::filesystem::create_directories(m_folder);
}

std::filesystem::path MediaMaker::make(const std::string& name, const std::string& options) const
{
    const auto path = m_folder / name;
    const std::string command
        = "cd '" + m_folder.string() + "' && ffmpeg -nostdin -v error -y " + options + " '" + path.string() + "'";
    if (!runCommand(command)) {
        ADD_FAILURE() << "ffmpeg could not make " << name << ": " << command;
        return {};
    }
    return path;
}

std::filesystem::path MediaMaker::speech() const
{
    const auto path = m_folder / "speech.wav";
    if (!std::filesystem::exists(path)
        && !runCommand("espeak-ng -v uz -w '" + path.string() + "' 'salom dunyo, bugun havo juda yaxshi'"))
        ADD_FAILURE() << "espeak-ng could not speak";
    return path;
}

std::filesystem::path MediaMaker::truncated(
    const std::filesystem::path& source, const std::string& name, std::size_t count) const
{
    std::string bytes = readFile(source);
    bytes.resize(std::min(bytes.size(), count));
    writeFile(m_folder / name, bytes);
    return m_folder / name;
}

std::filesystem::path MediaMaker::text(const std::string& name, const std::string& content) const
{
    writeFile(m_folder / name, content);
    return m_folder / name;
}

} // namespace talqo::test
