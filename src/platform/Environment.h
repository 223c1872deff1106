#pragma once

#include <string>

namespace talqo::Environment {

// The value of the process's environment variable name; empty when unset.
std::string value(const char* name);

} // namespace talqo::Environment
