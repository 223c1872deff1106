#pragma once

#include <QColor>
#include <QFont>
#include <QSize>

#include <string_view>

class QBoxLayout;
class QComboBox;
class QLabel;
class QPixmap;
class QString;
class QWidget;

// Shared pieces of the windows: fonts relative to the system font, labels,
// colours, and windows that take the size their layout needs.
namespace talqo::UiLayout {

// Colours of warnings and errors, and of the donation button's heart.
inline const QColor kErrorRed(255, 59, 48);
inline const QColor kWarningOrange(255, 149, 0);
inline const QColor kHeartPink(255, 45, 85);

// Text sizes, relative to the system font: the design's body text is the
// system font itself, notes are smaller, headings larger.
inline constexpr qreal kNoteSize = 11.0 / 13;
inline constexpr qreal kSmallSize = 12.0 / 13;
inline constexpr qreal kBodySize = 1.0;
inline constexpr qreal kLargeSize = 16.0 / 13;
inline constexpr qreal kTitleSize = 18.0 / 13;
inline constexpr qreal kWelcomeSize = 20.0 / 13;

// The application's font at relative times its point size, in the given weight.
QFont systemFont(qreal relative = kBodySize, QFont::Weight weight = QFont::Normal);
// The application's icon filling a square of side pixels, keeping its proportions.
QPixmap windowIcon(int side);
// A static, non-selectable label.
QLabel* label(const QString& text, QWidget* parent, const QString& objectName);
// The same in font.
QLabel* label(const QString& text, QWidget* parent, const QString& objectName, const QFont& font);
// A grey explanation in the note font, wrapped at word boundaries.
QLabel* note(const QString& text, QWidget* parent, const QString& objectName);
// The same for a text with emoji, which get the colour emoji font.
QLabel* emojiLabel(std::string_view utf8, QWidget* parent, const QString& objectName);
// Opens the popup's list as wide as its longest line, which the closed popup cuts.
void widenList(QComboBox* popup);
// The colour of explanations.
QColor secondaryColor(const QWidget* widget);
void setTextColor(QWidget* widget, const QColor& color);
QColor textColor(const QWidget* widget);

// The window keeps the size its layout needs, and at least design: at the
// design's font it is the design's size, and it grows with a larger font, a
// longer language or a wrapped text whenever its contents change. The user
// does not resize it.
void fitToLayout(QWidget* window, QSize design);
// Fits the window at once to contents just changed, rather than when the event loop next runs.
void refit(QWidget* window);
// The window in the middle of its screen's free area.
void centre(QWidget* window);
// The window's outer margins and the spacing between its rows, from the style.
void setWindowMargins(QBoxLayout* layout);

} // namespace talqo::UiLayout
