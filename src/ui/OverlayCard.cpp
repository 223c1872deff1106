#include "ui/OverlayCard.h"

#include <QPainter>
#include <QPainterPath>

namespace talqo {

OverlayCard::OverlayCard(int width, int height, QWidget* panel)
    : QWidget(panel)
{
    setObjectName(QStringLiteral("card"));
    setGeometry(0, 0, width, height);
}

void OverlayCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half-pixel inset so the hairline edge falls on whole pixels.
    const QRectF edge = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(edge, kRadius, kRadius);
    painter.fillPath(shape, QColor(30, 30, 32, 235));
    painter.setPen(QPen(QColor(255, 255, 255, 38), 1));
    painter.drawPath(shape);
}

} // namespace talqo
