#include "platform/linux/wayland/WlClipboard.h"

#include "core/TovraLog.h"
#include "platform/linux/wayland/ToolRun.h"

namespace talqo {
namespace {

using namespace std::chrono_literals;

constexpr auto kLimit = 1000ms;

void run(const std::string& program, const std::vector<std::string>& arguments, const std::string& input)
{
    const ToolOutcome outcome = ToolRun::wait(program, arguments, input, kLimit);
    if (!outcome.ok)
        TovraLog::write("clipboard: " + outcome.failure);
}

} // namespace

std::optional<std::string> WlClipboard::text() const
{
    // "text" takes whichever text type the owner offers; an empty or
    // non-text clipboard is a plain exit status 1.
    const ToolOutcome outcome = ToolRun::wait("wl-paste", { "--no-newline", "--type", "text" }, {}, kLimit);
    if (!outcome.ok)
        return std::nullopt;
    return outcome.output;
}

void WlClipboard::clear()
{
    run("wl-copy", { "--clear" }, {});
}

void WlClipboard::setText(std::string_view text)
{
    run("wl-copy", { "--type", "text/plain;charset=utf-8" }, std::string(text));
}

} // namespace talqo
