#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>

#include <string_view>

// Colour emoji beside text. A character that is text by default and made an
// emoji by U+FE0F (✍️, ⚠️) comes out as the text font's monochrome glyph
// unless the colour emoji font is asked for first; asking for it on a whole
// label turns digits into the emoji font's spaced digits. So emoji get the
// font alone and text keeps its own.
namespace talqo::EmojiText {

// The family of the colour emoji font.
QString family();
// font with the colour emoji font asked for first: for labels that show only an emoji.
QFont emojiFirst(QFont font);
// Whether any user-perceived character of the text is shown as an emoji.
bool hasEmoji(std::string_view utf8);
// The text as rich text, each emoji in a span of the colour emoji font.
QString html(std::string_view utf8);
// For a QTextLayout of the same text made with font: each emoji in the
// colour emoji font, so that lines are measured as html() shows them.
QList<QTextLayout::FormatRange> formats(std::string_view utf8, const QFont& font);

} // namespace talqo::EmojiText
