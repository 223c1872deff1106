/*
 * Turns punctuation said as words, such as "vergul", into the marks themselves. apply() walks the
 * decoded text, commandAt() recognises a command at a word start, and Writer receives the words
 * before it and then its mark, remembering between calls which space or capital is due next. For
 * each command the calls must come as startWords(), words(), dropModelPunctuation() and mark().
 * The recogniser's own punctuation on either side of a command is dropped.
 */
#include "words/SpokenCommands.h"

#include "text/Utf32.h"
#include "text/UzbekLetters.h"
#include "words/WordScan.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace talqo::SpokenCommands {
namespace {

enum class Mark {
    period,
    comma,
    question,
    exclamation,
    colon,
    semicolon,
    dash,
    openBracket,
    closeBracket,
    openQuote,
    closeQuote,
    newLine,
    newParagraph,
};

// The words view string literals, which live for the whole run. They are spelled in folded form,
// because commandAt() folds only the text it compares them with.
struct Command {
    std::u32string_view words;
    Mark mark;
};

// Every spelling the recogniser and the script conversion give, apostrophes
// as ' (WordScan::folded). Two-word commands come before the one-word ones
// they contain.
constexpr std::array kCommands {
    Command { U"so'roq belgisi", Mark::question },
    Command { U"сўроқ белгиси", Mark::question },
    Command { U"söroq belgisi", Mark::question },
    Command { U"undov belgisi", Mark::exclamation },
    Command { U"ундов белгиси", Mark::exclamation },
    Command { U"ikki nuqta", Mark::colon },
    Command { U"икки нуқта", Mark::colon },
    Command { U"nuqtali vergul", Mark::semicolon },
    Command { U"нуқтали вергул", Mark::semicolon },
    Command { U"qavs och", Mark::openBracket },
    Command { U"қавс оч", Mark::openBracket },
    Command { U"qavs oç", Mark::openBracket },
    Command { U"qavs yop", Mark::closeBracket },
    Command { U"қавс ёп", Mark::closeBracket },
    Command { U"qo'shtirnoq och", Mark::openQuote },
    Command { U"қўштирноқ оч", Mark::openQuote },
    Command { U"qöştirnoq oç", Mark::openQuote },
    Command { U"qo'shtirnoq yop", Mark::closeQuote },
    Command { U"қўштирноқ ёп", Mark::closeQuote },
    Command { U"qöştirnoq yop", Mark::closeQuote },
    Command { U"yangi qator", Mark::newLine },
    Command { U"янги қатор", Mark::newLine },
    Command { U"yangi xatboshi", Mark::newParagraph },
    Command { U"янги хатбоши", Mark::newParagraph },
    Command { U"yangi xatboşi", Mark::newParagraph },
    Command { U"nuqta", Mark::period },
    Command { U"нуқта", Mark::period },
    Command { U"vergul", Mark::comma },
    Command { U"вергул", Mark::comma },
    Command { U"tire", Mark::dash },
    Command { U"тире", Mark::dash },
};

std::u32string_view markText(Mark mark)
{
    switch (mark) {
    case Mark::period:
        return U".";
    case Mark::comma:
        return U",";
    case Mark::question:
        return U"?";
    case Mark::exclamation:
        return U"!";
    case Mark::colon:
        return U":";
    case Mark::semicolon:
        return U";";
    case Mark::dash:
        return U"\u2014";
    case Mark::openBracket:
        return U"(";
    case Mark::closeBracket:
        return U")";
    case Mark::openQuote:
        return U"\u00AB";
    case Mark::closeQuote:
        return U"\u00BB";
    case Mark::newLine:
        return U"\n";
    case Mark::newParagraph:
        return U"\n\n";
    }
    return U"";
}

bool endsSentence(Mark mark)
{
    // A new line is left out, so the word after it keeps its case, while a new paragraph starts
    // with a capital.
    return mark == Mark::period || mark == Mark::question || mark == Mark::exclamation || mark == Mark::newParagraph;
}

// Tells which marks want a space after them. The space before a mark is no concern here, as mark()
// trims it for all of them.
bool attachesLeft(Mark mark)
{
    switch (mark) {
    case Mark::period:
    case Mark::comma:
    case Mark::question:
    case Mark::exclamation:
    case Mark::colon:
    case Mark::semicolon:
    case Mark::closeBracket:
    case Mark::closeQuote:
        return true;
    default:
        return false;
    }
}

bool isOpening(char32_t c)
{
    return c == U'(' || c == U'\u00AB' || c == U'\u201C' || c == U'"' || c == U'[';
}

bool isSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\u00A0';
}

// What the recogniser puts around a word it heard as a sentence of its own;
// around a command it only doubles the command's mark.
bool isModelPunctuation(char32_t c)
{
    return c == U'.' || c == U',' || c == U'?' || c == U'!' || c == U':' || c == U';' || c == U'\u2026';
}

bool isLineEnd(char32_t c)
{
    return c == U'\n' || c == U'\r';
}

// The command said at `at`, its length in text; none when no command starts there.
std::optional<std::pair<Mark, std::size_t>> commandAt(std::u32string_view text, std::size_t at)
{
    if (!WordScan::startsWord(text, at) || !WordScan::isWordPart(text, at))
        return std::nullopt;
    for (const Command& command : kCommands) {
        // i walks the text and k the command; they drift apart when the text has extra spaces.
        // "yangi qator" said with two spaces between the words gives a length of 12 and not 11, so
        // the caller skips all of it.
        std::size_t i = at;
        bool matched = true;
        for (std::size_t k = 0; k < command.words.size() && matched; ++k) {
            const char32_t expected = command.words[k];
            if (expected == U' ') {
                // One or more spaces between the words of a command.
                if (i >= text.size() || !isSpace(text[i])) {
                    matched = false;
                    break;
                }
                while (i < text.size() && isSpace(text[i]))
                    ++i;
                continue;
            }
            if (i >= text.size() || WordScan::folded(text[i]) != expected)
                matched = false;
            else
                ++i;
        }
        // The match must also end a word, so that a longer word which merely begins like a command
        // stays text.
        if (matched && WordScan::endsWord(text, i))
            return std::make_pair(command.mark, i - at);
    }
    return std::nullopt;
}

// Builds the text piece by piece: the words as said, the marks as set.
class Writer {
public:
    // Appends words as said. Right after a mark, their leading spaces give way to the single space
    // that mark asks for, or to none, and a capital that is due goes to their first word
    // character.
    void words(std::u32string_view piece)
    {
        std::size_t start = 0;
        if (m_afterMark) {
            while (start < piece.size() && isSpace(piece[start]))
                ++start;
        }
        piece.remove_prefix(start);
        // Returning early keeps the flags for later words: after "nuqta yangi qator" nothing
        // stands between the two commands, and the next word still gets its capital.
        if (piece.empty())
            return;
        if (m_afterMark && m_spaceNext && !m_out.empty() && !isModelPunctuation(piece.front()))
            m_out += U' ';
        const std::size_t from = m_out.size();
        m_out += piece;
        if (m_capitalNext) {
            // The search starts where the new piece begins, so earlier output is not changed, and
            // it passes over quotes or brackets before the first word character.
            const auto letter = std::find_if(m_out.begin() + static_cast<std::ptrdiff_t>(from), m_out.end(),
                [](char32_t c) { return WordScan::isWordPart(std::u32string_view(&c, 1), 0); });
            if (letter != m_out.end())
                *letter = UzbekLetters::upper(*letter);
        }
        m_capitalNext = false;
        m_afterMark = false;
    }

    // Appends a mark and notes what the words after it need. Spaces before it are trimmed first,
    // whatever the mark.
    void mark(Mark mark)
    {
        trimSpaces();
        // Empty output counts as a line start, which also keeps back() below from being called on
        // an empty string.
        const bool lineStart = m_out.empty() || isLineEnd(m_out.back());
        // A dash or an opening mark gets one space back before it, except at a line start or after
        // another opening mark: "salom qavs och bir qavs yop" gives "salom (bir)".
        if (mark == Mark::dash || mark == Mark::openBracket || mark == Mark::openQuote) {
            if (!lineStart && !isOpening(m_out.back()))
                m_out += U' ';
        } else if (mark == Mark::newLine || mark == Mark::newParagraph) {
            m_newLines = true;
        }
        m_out += markText(mark);
        m_afterMark = true;
        m_spaceNext = attachesLeft(mark) || mark == Mark::dash;
        // The flag is only set here and not cleared, so a capital due after a period outlasts an
        // opening quote and reaches the first word inside it.
        if (endsSentence(mark))
            m_capitalNext = true;
    }

    // Drops the recogniser's punctuation and spaces before a command.
    void dropModelPunctuation()
    {
        std::size_t keep = m_out.size();
        // Stopping at m_wordsStart protects marks that commands have set: "bir, nuqta" loses the
        // comma and gives "bir.", while "bir undov belgisi nuqta" keeps its "!" and gives "bir!.".
        while (keep > m_wordsStart && (isSpace(m_out[keep - 1]) || isModelPunctuation(m_out[keep - 1])))
            --keep;
        m_out.resize(keep);
    }

    // Has to be called before words(), so that the range open to dropModelPunctuation() covers
    // exactly the piece added next.
    void startWords() { m_wordsStart = m_out.size(); }

    Applied result() const { return Applied { Utf32::encoded(m_out), m_newLines }; }

private:
    void trimSpaces()
    {
        // Line breaks are not spaces for isSpace(), so those set by earlier commands stay.
        while (!m_out.empty() && isSpace(m_out.back()))
            m_out.pop_back();
    }

    std::u32string m_out;
    // Where the words since the last mark begin: only their punctuation is the recogniser's.
    std::size_t m_wordsStart = 0;
    // Whether the output ends with a mark and no words have followed yet.
    bool m_afterMark = false;
    // Whether the words after that mark need a space first.
    bool m_spaceNext = false;
    // Stays set across further marks until words use it.
    bool m_capitalNext = false;
    // Set by the first line or paragraph break and reported with the result.
    bool m_newLines = false;
};

} // namespace

// Copies the text between commands and sets a mark for each command. In "salom vergul dunyo nuqta"
// the first command is found at 6 with length 6, the next piece starts at 13 after the space, and
// the result is "salom, dunyo.".
Applied apply(std::string_view utf8)
{
    const std::u32string text = Utf32::decoded(utf8);
    const std::u32string_view view(text);
    Writer writer;
    std::size_t pieceStart = 0;
    std::size_t at = 0;
    bool any = false;
    while (at < text.size()) {
        const auto command = commandAt(view, at);
        if (!command) {
            ++at;
            continue;
        }
        any = true;
        writer.startWords();
        writer.words(view.substr(pieceStart, at - pieceStart));
        writer.dropModelPunctuation();
        writer.mark(command->first);
        at += command->second;
        // The recogniser's own punctuation after the command goes with it.
        while (at < text.size() && (isSpace(text[at]) || isModelPunctuation(text[at])))
            ++at;
        pieceStart = at;
    }
    // Without a command the input goes back byte for byte and not through decoding and encoding.
    if (!any)
        return Applied { std::string(utf8), false };
    writer.startWords();
    // The words after the last command keep their own punctuation, since no command follows to
    // replace it.
    writer.words(view.substr(pieceStart));
    return writer.result();
}

} // namespace talqo::SpokenCommands
