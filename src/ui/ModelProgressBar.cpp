#include "ui/ModelProgressBar.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>

namespace talqo {
namespace {

constexpr int kSweepMilliseconds = 1500;
// The bar's thickness, the design's at any font.
constexpr int kThickness = 12;
// The busy segment's share of the bar's width.
constexpr double kSegment = 0.25;

} // namespace

ModelProgressBar::ModelProgressBar(QWidget* parent)
    : QWidget(parent)
    , m_animation(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kThickness);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(kSweepMilliseconds);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void ModelProgressBar::setBusy(bool busy)
{
    m_busy = busy;
    updateAnimation();
    update();
}

void ModelProgressBar::setFraction(double fraction)
{
    m_fraction = std::clamp(fraction, 0.0, 1.0);
    setBusy(false);
}

bool ModelProgressBar::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void ModelProgressBar::updateAnimation()
{
    if (m_busy && isVisible()) {
        if (!isAnimating())
            m_animation->start();
    } else {
        m_animation->stop();
    }
}

void ModelProgressBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateAnimation();
}

void ModelProgressBar::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateAnimation();
}

void ModelProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = QRectF(rect()).adjusted(0.5, 2, -0.5, -2);
    const qreal radius = track.height() / 2;
    painter.setBrush(palette().color(QPalette::Mid));
    painter.drawRoundedRect(track, radius, radius);

    QRectF fill = track;
    if (m_busy) {
        const double position = m_animation->currentValue().toDouble();
        fill.setLeft(track.left() + (track.width() * (1 + kSegment)) * position - track.width() * kSegment);
        fill.setWidth(track.width() * kSegment);
        fill = fill.intersected(track);
    } else {
        fill.setWidth(track.width() * m_fraction);
    }
    if (fill.width() <= 0)
        return;
    painter.setBrush(palette().color(QPalette::Highlight));
    painter.drawRoundedRect(fill, radius, radius);
}

} // namespace talqo
