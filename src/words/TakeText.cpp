#include "words/TakeText.h"

#include "text/PrefsScript.h"
#include "words/PrefsWords.h"
#include "words/Replacements.h"
#include "words/SpokenCommands.h"
#include "words/WordFiles.h"

namespace talqo::TakeText {
namespace {

// The rules are written in any script; the text arrives in the chosen one.
std::vector<Replacement> rulesInChosenScript()
{
    std::vector<Replacement> rules = WordFiles::replacements();
    for (Replacement& rule : rules) {
        rule.heard = Prefs::inChosenScript(rule.heard);
        rule.written = Prefs::inChosenScript(rule.written);
    }
    return rules;
}

} // namespace

Made dictated(std::string_view recognised)
{
    const std::string replaced = transcribed(recognised);
    if (!Prefs::spokenCommands())
        return Made { replaced, false };
    SpokenCommands::Applied applied = SpokenCommands::apply(replaced);
    return Made { std::move(applied.text), applied.newLines };
}

std::string transcribed(std::string_view recognised)
{
    const std::string text = Prefs::inChosenScript(recognised);
    if (text.empty())
        return text;
    return Replacements::apply(text, rulesInChosenScript());
}

} // namespace talqo::TakeText
