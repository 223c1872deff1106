#pragma once

#include <string>
#include <string_view>

// How a dictated take meets the window it is inserted into.
namespace talqo::TakeEnding {

struct Ending {
    std::string text;
    // Line breaks were left out: the window is a terminal, where each would run a command.
    bool droppedNewLines = false;
};

// text as it is inserted: in a terminal without line breaks (each run of them
// a space, none at the ends); with spaceAfter, ending with one space, except
// after a line break, in a terminal and when it already ends with white space.
Ending forWindow(std::string_view text, bool terminal, bool spaceAfter);

} // namespace talqo::TakeEnding
