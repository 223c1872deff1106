#include "platform/Environment.h"

#include <cstdlib>

namespace talqo::Environment {

std::string value(const char* name)
{
    const char* found = std::getenv(name);
    return found ? std::string(found) : std::string();
}

} // namespace talqo::Environment
