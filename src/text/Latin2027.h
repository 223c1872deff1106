#pragma once

#include <string>
#include <string_view>

namespace talqo::Latin2027 {

// One normalised Uzbek Latin word in the alphabet in force from 2027:
// sh → ş, ch → ç, oʻ → ö, gʻ → ğ (Ş Ç Ö Ğ); s and h kept apart (Isʼhoq)
// stay as they are, as do the other letters.
std::u32string converted(std::u32string_view word);

} // namespace talqo::Latin2027
