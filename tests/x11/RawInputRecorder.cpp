/*
 * Writes the recording script and reads back the file it fills.
 */
#include "RawInputRecorder.h"

#include "TempDir.h"
#include "X11TestSupport.h"

#include <fstream>

namespace talqo::test {

RawInputRecorder::RawInputRecorder(const std::filesystem::path& folder)
    : m_received(folder / "received")
    , m_script((folder / "receive.sh").string())
{
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it can run.
    std::ofstream(m_script) << "#!/bin/sh\nstty raw -echo\nexec cat > '" << m_received.string() << "'\n";
    std::filesystem::permissions(m_script, std::filesystem::perms::owner_all);
}

bool RawInputRecorder::isRecording() const
{
    // The shell creates this file only after stty has run.
    return std::filesystem::exists(m_received);
}

std::string RawInputRecorder::text() const
{
    return readFile(m_received);
}

bool RawInputRecorder::waitForText(const std::string& expected) const
{
    return spinUntil([&] { return text() == expected; }, 20000);
}

} // namespace talqo::test
