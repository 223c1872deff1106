#pragma once

#include <QWidget>

class QVariantAnimation;

namespace talqo {

// The download window's bar: a fraction from 0 to 1, or busy with a sliding
// segment. Its animation runs only while it is busy and shown, so an idle
// window costs nothing.
class ModelProgressBar final : public QWidget {
public:
    explicit ModelProgressBar(QWidget* parent = nullptr);

    void setBusy(bool busy);
    // Shows the fraction, clamped to 0 to 1, and ends the busy state.
    void setFraction(double fraction);

    bool isBusy() const { return m_busy; }
    double fraction() const { return m_fraction; }
    bool isAnimating() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateAnimation();

    bool m_busy = false;
    double m_fraction = 0;
    QVariantAnimation* m_animation;
};

} // namespace talqo
