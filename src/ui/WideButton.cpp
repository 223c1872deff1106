/*
 * Raises the width QPushButton computes to a given floor, and returns the same size as the minimum
 * so that a layout cannot squeeze the text.
 */
#include "ui/WideButton.h"

#include <algorithm>

namespace talqo {

WideButton::WideButton(const QString& text, int leastWidth, QWidget* parent)
    : QPushButton(text, parent)
    , m_leastWidth(leastWidth)
{
}

QSize WideButton::sizeHint() const
{
    const QSize hint = QPushButton::sizeHint();
    return { std::max(hint.width(), m_leastWidth), hint.height() };
}

QSize WideButton::minimumSizeHint() const
{
    return sizeHint();
}

} // namespace talqo
