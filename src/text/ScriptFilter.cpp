#include "text/ScriptFilter.h"

#include "text/Orthography.h"

#include <istream>
#include <ostream>
#include <string>

namespace talqo::ScriptFilter {

bool run(std::istream& in, std::ostream& out, Script script)
{
    std::string line;
    while (std::getline(in, line)) {
        out << Orthography::convert(line, script);
        // getline stops at end of input without a newline: keep that as it was.
        if (!in.eof())
            out << '\n';
        // A reader of a pipe sees each line as soon as it is converted.
        out.flush();
        if (!out)
            return false;
    }
    return static_cast<bool>(out);
}

} // namespace talqo::ScriptFilter
