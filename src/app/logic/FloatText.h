#pragma once

#include <string>

namespace talqo {

// The shortest decimal text that reads back to the same 32-bit float, with
// at least one digit after the point ("0.0", "0.00031", "1.0"), switching
// to exponent form below 0.0001 ("9e-05", "1.5e-07").
std::string shortestFloatText(float value);

} // namespace talqo
