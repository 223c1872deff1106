#pragma once

#include <QColor>
#include <QFont>

#include <string_view>

class QLabel;
class QString;
class QWidget;

// Shared pieces of the windows built in code at fixed sizes.
namespace talqo::UiLayout {

inline const QColor kSystemRed(255, 59, 48);
inline const QColor kSystemOrange(255, 149, 0);
inline const QColor kSystemPink(255, 45, 85);

// Places a child by a frame whose origin is the content's bottom left, y upwards.
void place(QWidget* widget, int x, int y, int w, int h, int contentHeight);
// The application's font at size pixels and the given weight.
QFont systemFont(int size, QFont::Weight weight = QFont::Normal);
// A static, non-selectable label.
QLabel* label(const QString& text, QWidget* parent, const char* objectName);
// The same for a text with emoji, which get the colour emoji font.
QLabel* emojiLabel(std::string_view utf8, QWidget* parent, const char* objectName);
// The colour of explanations.
QColor secondaryColor(const QWidget* widget);
void setTextColor(QWidget* widget, const QColor& color);
QColor textColor(const QWidget* widget);

} // namespace talqo::UiLayout
