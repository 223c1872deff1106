#pragma once

#include <QWidget>

namespace talqo::screenshots {

// A full-screen stand-in for a desktop with a document on it, so that a
// translucent card shows what lies behind it.
class Backdrop final : public QWidget {
public:
    Backdrop();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace talqo::screenshots
