/*
 * Paints a diagonal blue-to-orange gradient, a white page of text and two coloured blocks into a
 * frameless window below all others, giving a translucent card light, dark and coloured areas to
 * show through.
 */
#include "Backdrop.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace talqo::screenshots {

Backdrop::Backdrop()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint)
{
    setGeometry(QGuiApplication::primaryScreen()->geometry());
}

void Backdrop::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient sky(0, 0, width(), height());
    sky.setColorAt(0, QColor(90, 140, 210));
    sky.setColorAt(1, QColor(230, 150, 110));
    painter.fillRect(rect(), sky);

    // A page of text across the lower half, where the overlay sits.
    const QRect page(width() / 6, height() / 3, width() * 2 / 3, height() * 2 / 3);
    painter.fillRect(page, Qt::white);
    QFont font = painter.font();
    font.setPixelSize(15);
    painter.setFont(font);
    painter.setPen(QColor(40, 40, 40));
    // On a 1920x1080 screen the page spans y 360 to 1079, so baselines run from 390 to 1062, 24
    // apart: 29 lines, each third one in the other wording.
    for (int y = page.top() + 30, line = 0; y < page.bottom() - 10; y += 24, ++line)
        painter.drawText(page.left() + 30, y,
            line % 3 == 2
                ? QStringLiteral("Matn shu yerga yoziladi: diktovka tugagach, so'zlar kursor turgan joyga tushadi.")
                : QStringLiteral(
                    "Hujjatning davomi — overlay uning ustida shaffof ko'rinishi kerak, matn esa ostidan."));
    // Painted after the text, so the blocks cover the lines they meet.
    painter.fillRect(QRect(page.left() + 30, page.bottom() - 150, 120, 90), QColor(220, 60, 60));
    painter.fillRect(QRect(page.right() - 150, page.bottom() - 150, 120, 90), QColor(40, 160, 90));
}

} // namespace talqo::screenshots
