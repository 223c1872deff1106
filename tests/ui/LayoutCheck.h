#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace talqo::test {

// What a person would see wrong in a window: each text that its widget cuts
// (by the font's metrics against the widget's contents rect) and each pair of
// visible siblings that overlap or a child that runs past its parent. One
// line per fault, naming the widgets; empty when the window is right.
QStringList layoutFaults(const QWidget* window);

} // namespace talqo::test
