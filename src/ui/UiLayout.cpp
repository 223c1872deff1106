#include "ui/UiLayout.h"

#include "ui/EmojiText.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

namespace talqo::UiLayout {

void place(QWidget* widget, int x, int y, int w, int h, int contentHeight)
{
    widget->setGeometry(x, contentHeight - y - h, w, h);
}

QFont systemFont(int size, QFont::Weight weight)
{
    QFont font = QApplication::font();
    font.setPixelSize(size);
    font.setWeight(weight);
    return font;
}

QLabel* label(const QString& text, QWidget* parent, const char* objectName)
{
    auto* made = new QLabel(text, parent);
    made->setObjectName(QString::fromLatin1(objectName));
    made->setTextInteractionFlags(Qt::NoTextInteraction);
    made->setTextFormat(Qt::PlainText);
    return made;
}

QLabel* emojiLabel(std::string_view utf8, QWidget* parent, const char* objectName)
{
    QLabel* made = label(QString(), parent, objectName);
    made->setTextFormat(Qt::RichText);
    made->setText(EmojiText::html(utf8));
    return made;
}

QColor secondaryColor(const QWidget* widget)
{
    return widget->palette().color(QPalette::PlaceholderText);
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

QColor textColor(const QWidget* widget)
{
    return widget->palette().color(QPalette::WindowText);
}

} // namespace talqo::UiLayout
