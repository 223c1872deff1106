#pragma once

#include <QPushButton>

namespace talqo {

// A push button at least as wide as the design asks, and wider when its
// text (a longer language, a larger font, a long hotkey) needs it.
class WideButton final : public QPushButton {
public:
    WideButton(const QString& text, int leastWidth, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int m_leastWidth;
};

} // namespace talqo
