#include "ui/OverlayCard.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace talqo {
namespace {

// The card's near-black fill, a little translucent, and its faint light edge.
const QColor kCardFill(30, 30, 32, 235);
const QColor kCardEdge(255, 255, 255, 38);

// The card's status label as AT-SPI clients want a changing status: its role
// a status bar, its name the whole message.
class StatusAccessible final : public QAccessibleWidget {
public:
    explicit StatusAccessible(QWidget* label)
        : QAccessibleWidget(label, QAccessible::StatusBar)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return widget()->accessibleName();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* statusFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QLabel") && object && object->property(OverlayCard::kStatusProperty).toBool())
        return new StatusAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

OverlayCard::OverlayCard(int width, int height, QWidget* panel)
    : QWidget(panel)
{
    // Factories installed later are asked first; once is enough for every card.
    static const bool installed = [] {
        QAccessible::installFactory(statusFactory);
        return true;
    }();
    (void)installed;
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
    painter.fillPath(shape, kCardFill);
    painter.setPen(QPen(kCardEdge, 1));
    painter.drawPath(shape);
}

} // namespace talqo
