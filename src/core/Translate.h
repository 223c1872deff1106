#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace talqo {

// Looks a text up in the user's language; empty when it has no translation.
// The arguments are those of QCoreApplication::translate.
using Translator
    = std::function<std::string(const char* context, const char* source, const char* disambiguation, int n)>;

// A user-visible text of the logic in the user's language: source (Uzbek
// Latin) itself until a translator is installed, or when it has none.
// With n >= 0, "%n" becomes n after translation. lupdate extracts the calls,
// so context and source must be string literals. Any thread.
std::string translate(const char* context, const char* source, const char* disambiguation = nullptr, int n = -1);

// Makes translator answer every later translate(); an empty one restores the
// source texts. Called at start, before other threads translate.
void installTranslator(Translator translator);

// text with %1 … %9 replaced by values, in one pass: a value's own "%2" is
// left as it is. Placeholders without a value stay in the text.
std::string withValues(std::string_view text, std::initializer_list<std::string_view> values);

} // namespace talqo
