/*
 * Turns each overlay call into one line of text with a time stamp and remembers whether that call
 * left something visible. The public methods format their arguments and hand them to record(),
 * which reads the clock, appends the line and sets the flag. The clock is held by reference, so it
 * must outlive the overlay.
 */
#include "platform/fake/RecordingOverlay.h"

#include <cstdio>

namespace talqo {

RecordingOverlay::RecordingOverlay(const MainLoop& clock)
    : m_clock(clock)
    , m_start(clock.now())
{
}

void RecordingOverlay::show(const std::string& text, bool recording)
{
    record("show('" + text + "', rec=" + (recording ? "1" : "0") + ")", true);
}

void RecordingOverlay::showProgress(const std::string& fileName, double progress, const std::string& status)
{
    char fraction[32];
    std::snprintf(fraction, sizeof fraction, "%.2f", progress);
    record("progress('" + fileName + "', " + fraction + ", '" + status + "')", true);
}

void RecordingOverlay::showResult(const std::string& text)
{
    record("result('" + text + "')", true);
}

void RecordingOverlay::hide()
{
    record("hide", false);
}

std::string RecordingOverlay::transcript() const
{
    std::string text;
    for (const std::string& call : m_calls)
        text += call + "\n";
    return text;
}

void RecordingOverlay::record(const std::string& call, bool visible)
{
    // Counting in double keeps the fraction: 3500 ms after creation becomes 3.5 and is stamped "
    // @3.5s".
    const auto elapsed = std::chrono::duration<double>(m_clock.now() - m_start).count();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, " @%.1fs", elapsed);
    m_calls.push_back(call + stamp);
    m_visible = visible;
}

} // namespace talqo
