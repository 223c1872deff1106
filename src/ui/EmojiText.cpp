/*
 * Splits text into user-perceived characters and finds the emoji among them, so that only those
 * get the colour font. html() and formats() walk the same clusters with the same test, isEmoji(),
 * which keeps the measured text in step with the shown one.
 */
#include "ui/EmojiText.h"

#include "text/Graphemes.h"
#include "text/Unicode.h"

#include <QStringList>

#include <unicode/uchar.h>

namespace talqo::EmojiText {
namespace {

constexpr char32_t kEmojiVariation = 0xFE0F;

// Emoji presentation by default (🔴, 📁, ✅, flags), or asked for with U+FE0F (✍️, ⚠️, 1️⃣).
bool isEmoji(std::string_view cluster)
{
    const std::vector<char32_t> points = Unicode::codePoints(cluster);
    if (points.empty())
        return false;
    for (const char32_t point : points) {
        if (point == kEmojiVariation)
            return true;
    }
    // The first code point decides: a flag starts with one that has emoji presentation, while a
    // plain "1" does not and stays text.
    return u_hasBinaryProperty(static_cast<UChar32>(points.front()), UCHAR_EMOJI_PRESENTATION);
}

} // namespace

QString family()
{
    return QStringLiteral("Noto Color Emoji");
}

QFont emojiFirst(QFont font)
{
    QStringList families = font.families();
    families.prepend(family());
    font.setFamilies(families);
    return font;
}

bool hasEmoji(std::string_view utf8)
{
    for (const std::string& cluster : Graphemes::split(utf8)) {
        if (isEmoji(cluster))
            return true;
    }
    return false;
}

QString html(std::string_view utf8)
{
    QString rich;
    for (const std::string& cluster : Graphemes::split(utf8)) {
        // Escaped before the span is added, so "<" or "&" in the text is not read as markup.
        const QString escaped = QString::fromStdString(cluster).toHtmlEscaped();
        if (isEmoji(cluster))
            rich += QStringLiteral("<span style=\"font-family:'%1'\">%2</span>").arg(family(), escaped);
        else
            rich += escaped;
    }
    return rich;
}

QList<QTextLayout::FormatRange> formats(std::string_view utf8, const QFont& font)
{
    QList<QTextLayout::FormatRange> ranges;
    int start = 0;
    for (const std::string& cluster : Graphemes::split(utf8)) {
        // Ranges count UTF-16 units, not bytes: in "a🔴b" the emoji starts at 1 with length 2, and
        // "b" is at 3.
        const auto length = static_cast<int>(QString::fromStdString(cluster).size());
        if (isEmoji(cluster)) {
            QTextCharFormat format;
            format.setFont(emojiFirst(font));
            ranges.append({ start, length, format });
        }
        start += length;
    }
    return ranges;
}

} // namespace talqo::EmojiText
