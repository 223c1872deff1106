/*
 * Builds wtype's argument lists and the time allowed for a run. Both lists begin with the same
 * pause, followed by either the standard input marker or one key chord.
 */
#include "platform/linux/wayland/WtypeArguments.h"

namespace talqo::WtypeArguments {
namespace {

const std::vector<std::string> kKeymapPause { "-s", "50" };

} // namespace

std::vector<std::string> typing()
{
    std::vector<std::string> arguments = kKeymapPause;
    arguments.push_back("-");
    return arguments;
}

std::vector<std::string> paste(PasteKeys keys)
{
    // Modifiers pressed with -M are let go with -m in reverse order, after the key between them.
    std::vector<std::string> arguments = kKeymapPause;
    if (keys == PasteKeys::controlShiftV)
        arguments.insert(arguments.end(), { "-M", "ctrl", "-M", "shift", "-k", "v", "-m", "shift", "-m", "ctrl" });
    else if (keys == PasteKeys::shiftInsert)
        arguments.insert(arguments.end(), { "-M", "shift", "-k", "Insert", "-m", "shift" });
    else
        arguments.insert(arguments.end(), { "-M", "ctrl", "-k", "v", "-m", "ctrl" });
    return arguments;
}

// The base covers start-up and the rest grows with the text: 0 characters give 3000 ms, 100 give
// 5000 ms.
std::chrono::milliseconds limitFor(std::size_t characters)
{
    return std::chrono::milliseconds(3000 + 20 * static_cast<long>(characters));
}

} // namespace talqo::WtypeArguments
