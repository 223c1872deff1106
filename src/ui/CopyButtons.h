#pragma once

#include "platform/MainLoop.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QPushButton;
class QWidget;

namespace talqo {

// "Nusxalash" buttons that put a text on the clipboard and say
// "Nusxalandi ✓" for 1.8 s after each copy. The buttons belong to their
// window, which must not outlive this; main thread only.
class CopyButtons final {
    Q_DECLARE_TR_FUNCTIONS(CopyButtons)

public:
    // What a button copies, read at each click.
    using Text = std::function<std::string()>;

    CopyButtons() = default;
    ~CopyButtons();
    CopyButtons(const CopyButtons&) = delete;
    CopyButtons& operator=(const CopyButtons&) = delete;

    // A new button under parent, at least leastWidth wide; the caller lays it out.
    QPushButton* add(QWidget* parent, const QString& objectName, Text text, int leastWidth = 0);
    // Every button says "Nusxalash" again at once; pending reverts are dropped.
    void reset();

private:
    void copy(QPushButton* button, const std::string& text);

    std::vector<QPushButton*> m_buttons;
    std::vector<TimerId> m_reverts;
};

} // namespace talqo
