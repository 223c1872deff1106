#pragma once

#include "text/Script.h"

#include <iosfwd>

namespace talqo::ScriptFilter {

// Copies in to out line by line, each line written in script (Latin always
// normalised). Line ends are kept, a missing final one is not added; invalid
// UTF-8 comes out as U+FFFD. Returns whether out took everything.
bool run(std::istream& in, std::ostream& out, Script script);

} // namespace talqo::ScriptFilter
