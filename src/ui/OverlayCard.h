#pragma once

#include <QWidget>

namespace talqo {

// The overlay's content: a dark translucent card with rounded corners, in
// the manner of a heads-up display. Its labels and bar are its children.
class OverlayCard final : public QWidget {
public:
    static constexpr qreal kRadius = 14;
    // A label with this property set true is the card's status: screen
    // readers get it as a status bar whose name is its text.
    static constexpr const char* kStatusProperty = "talqoStatus";

    OverlayCard(int width, int height, QWidget* panel);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace talqo
