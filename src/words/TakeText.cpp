/*
 * Runs recognised text through script conversion, then replacements, then, for dictation, spoken
 * commands. Each step works on the output of the one before, so their order matters.
 */
#include "words/TakeText.h"

#include "text/Orthography.h"
#include "text/PrefsScript.h"
#include "words/PrefsWords.h"
#include "words/Replacements.h"
#include "words/SpokenCommands.h"
#include "words/WordFiles.h"

namespace talqo::TakeText {
namespace {

// The rules are written in any script; the text arrives in one.
std::vector<Replacement> rulesIn(Script script, bool normalizeLatin)
{
    std::vector<Replacement> rules = WordFiles::replacements();
    for (Replacement& rule : rules) {
        // Both sides are converted: heard has to match text already in the script, and written
        // goes into that text as it is.
        rule.heard = Orthography::convert(rule.heard, script, normalizeLatin);
        rule.written = Orthography::convert(rule.written, script, normalizeLatin);
    }
    return rules;
}

} // namespace

Made dictated(std::string_view recognised)
{
    const std::string replaced = transcribed(recognised);
    if (!Prefs::spokenCommands())
        return Made { replaced, false };
    // Runs after the replacements, so a rule whose written side is a command word such as "vergul"
    // yields the mark.
    SpokenCommands::Applied applied = SpokenCommands::apply(replaced);
    return Made { std::move(applied.text), applied.newLines };
}

std::string transcribed(std::string_view recognised)
{
    return replaced(Prefs::inChosenScript(recognised), Prefs::script(), Prefs::normalizeLatin());
}

std::string replaced(std::string_view text, Script script, bool normalizeLatin)
{
    // Returns before the replacements file is read.
    if (text.empty())
        return std::string(text);
    return Replacements::apply(text, rulesIn(script, normalizeLatin));
}

} // namespace talqo::TakeText
