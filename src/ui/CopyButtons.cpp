/*
 * Makes buttons that copy a text to the clipboard and confirm it in their own label for a while.
 * Each click stores a main loop timer in m_reverts that restores the label, and reset or the
 * destructor cancels them.
 */
#include "ui/CopyButtons.h"

#include "platform/Clipboard.h"
#include "platform/Installed.h"
#include "ui/WideButton.h"

#include <QPointer>
#include <QPushButton>

namespace talqo {
namespace {

using namespace std::chrono_literals;

constexpr auto kRevertAfter = 1800ms;

} // namespace

CopyButtons::~CopyButtons()
{
    // The loop may already be gone when the application tears down.
    if (installedSlot<MainLoop>())
        for (const TimerId timer : m_reverts)
            installed<MainLoop>().cancel(timer);
}

QPushButton* CopyButtons::add(QWidget* parent, const QString& objectName, Text text, int leastWidth)
{
    auto* button = new WideButton(tr("Nusxalash"), leastWidth, parent);
    button->setObjectName(objectName);
    // text is called at each click, so the button copies what is current then. The handler uses
    // this, so the object must outlive any click.
    QObject::connect(
        button, &QPushButton::clicked, button, [this, button, text = std::move(text)] { copy(button, text()); });
    m_buttons.push_back(button);
    return button;
}

void CopyButtons::reset()
{
    // Ids of timers that have already run are still in the list and are cancelled too.
    for (const TimerId timer : m_reverts)
        installed<MainLoop>().cancel(timer);
    m_reverts.clear();
    for (QPushButton* button : m_buttons)
        button->setText(tr("Nusxalash"));
}

void CopyButtons::copy(QPushButton* button, const std::string& text)
{
    Clipboard& clipboard = installed<Clipboard>();
    clipboard.clear();
    clipboard.setText(text);
    button->setText(tr("Nusxalandi ✓"));
    // The button may be destroyed before the timer runs; QPointer is null by then.
    m_reverts.push_back(installed<MainLoop>().postAfter(kRevertAfter, [button = QPointer<QPushButton>(button)] {
        if (button)
            button->setText(tr("Nusxalash"));
    }));
}

} // namespace talqo
