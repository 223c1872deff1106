#include "ui/UiLayout.h"

#include "ui/EmojiText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace talqo::UiLayout {
namespace {

// Refits its window whenever the window's layout asks for a new size.
class LayoutFit final : public QObject {
public:
    LayoutFit(QWidget* window, QSize design)
        : QObject(window)
        , m_window(window)
        , m_design(design)
    {
        setObjectName(QStringLiteral("layoutFit"));
        window->installEventFilter(this);
    }

    void fit()
    {
        QLayout* layout = m_window->layout();
        if (!layout)
            return;
        // Size hints of children changed since the last pass are read again.
        layout->invalidate();
        const QSize least = layout->totalMinimumSize();
        const int width = std::max(m_design.width(), least.width());
        const int needed
            = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
        const int height = std::max({ m_design.height(), least.height(), needed });
        if (m_window->size() != QSize(width, height) || m_window->minimumSize() != m_window->maximumSize())
            m_window->setFixedSize(width, height);
        layout->activate();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
    QSize m_design;
};

} // namespace

QFont systemFont(qreal relative, QFont::Weight weight)
{
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * relative);
    font.setWeight(weight);
    return font;
}

QPixmap windowIcon(int side)
{
    // An icon never comes larger than asked for, but may come smaller.
    QPixmap image = QApplication::windowIcon().pixmap(side, side);
    if (!image.isNull()) {
        const qreal ratio = image.devicePixelRatio();
        image = image.scaled(QSize(side, side) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(ratio);
    }
    return image;
}

QLabel* label(const QString& text, QWidget* parent, const QString& objectName)
{
    auto* made = new QLabel(text, parent);
    made->setObjectName(objectName);
    made->setTextInteractionFlags(Qt::NoTextInteraction);
    made->setTextFormat(Qt::PlainText);
    return made;
}

QLabel* label(const QString& text, QWidget* parent, const QString& objectName, const QFont& font)
{
    QLabel* made = label(text, parent, objectName);
    made->setFont(font);
    return made;
}

QLabel* note(const QString& text, QWidget* parent, const QString& objectName)
{
    QLabel* made = label(text, parent, objectName, systemFont(kNoteSize));
    made->setWordWrap(true);
    made->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColor(made, secondaryColor(parent));
    return made;
}

QLabel* emojiLabel(std::string_view utf8, QWidget* parent, const QString& objectName)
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

void widenList(QComboBox* popup)
{
    // Room for the list's frame, margins and scroll bar beside the text.
    const int padding = popup->style()->pixelMetric(QStyle::PM_ScrollBarExtent) * 2
        + popup->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) * 2;
    int widest = 0;
    for (int i = 0; i < popup->count(); ++i)
        widest = std::max(widest, popup->fontMetrics().horizontalAdvance(popup->itemText(i)));
    popup->view()->setMinimumWidth(widest + padding);
}

void fitToLayout(QWidget* window, QSize design)
{
    (new LayoutFit(window, design))->fit();
}

void refit(QWidget* window)
{
    if (auto* fit = window->findChild<LayoutFit*>(QStringLiteral("layoutFit"), Qt::FindDirectChildrenOnly))
        fit->fit();
}

void centre(QWidget* window)
{
    if (const QScreen* screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void setWindowMargins(QBoxLayout* layout)
{
    // The design's 24-point edges at the design's font; the style's own where it asks for more.
    const QWidget* window = layout->parentWidget();
    const QStyle* style = window ? window->style() : QApplication::style();
    const int edge = std::max(24, style->pixelMetric(QStyle::PM_LayoutLeftMargin) * 2);
    layout->setContentsMargins(edge, 20, edge, 20);
    layout->setSpacing(std::max(6, style->pixelMetric(QStyle::PM_LayoutVerticalSpacing)));
}

} // namespace talqo::UiLayout
