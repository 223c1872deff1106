/*
 * Gives a test a folder of its own that goes away with the TempDir object, and helpers to write
 * and read whole files.
 */
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace talqo::test {

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "talqo-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a buffer it can change.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir()
{
    // Errors are collected here and ignored, as an exception leaving a destructor would end the
    // program.
    std::error_code error;
    // Tests make folders read-only to provoke failures; give the rights back first.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // A folder is visited before its content, so it has its rights back by the time
        // increment() opens it.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
    }
    std::filesystem::remove_all(m_path, error);
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

} // namespace talqo::test
