#pragma once

#include <string>

// One row of a conversion table: the rule it covers, the text, the result.
struct OrthographyCase {
    const char* rule;
    std::string input;
    std::string expected;
};
