#pragma once

#include "words/Replacement.h"

#include <string>
#include <string_view>
#include <vector>

// The user's fixed replacements: whole words and phrases the model always
// gets wrong, written as the user wants them.
namespace talqo::Replacements {

struct Parsed {
    std::vector<Replacement> rules;
    // One message per line left out ("3-qator: …"), without the line's words.
    std::vector<std::string> skipped;
};

// The rules of a replacements file: one a line, heard TAB written. Blank
// lines and lines starting with # are no rules; a line without a tab, with
// nothing heard, with more than one tab, with control characters or invalid
// UTF-8, or hearing what an earlier line already hears, is skipped alone.
Parsed parse(std::string_view fileText);
// The file text of rules, which parse reads back; a rule that cannot be
// written on one line (nothing heard, a tab or a line break in it) is left out.
std::string format(const std::vector<Replacement>& rules);

// text with every whole-word occurrence of a rule's heard words (any case,
// any apostrophe) replaced by its written words, the longest rule first. A
// capitalised occurrence of a lower-case rule gives a capitalised result and
// one in capitals a result in capitals; one written exactly as the rule
// hears it gives the written words as they are.
std::string apply(std::string_view text, const std::vector<Replacement>& rules);

} // namespace talqo::Replacements
