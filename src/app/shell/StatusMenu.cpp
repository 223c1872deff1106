#include "app/shell/StatusMenu.h"

#include "app/shell/AppIcon.h"
#include "core/TovraLog.h"

#include <QCursor>
#include <QKeySequence>
#include <QSystemTrayIcon>

namespace talqo {
namespace {

QAction* addEntry(QMenu& menu, const char* title, const std::function<void()>& action, QKeySequence shortcut = {})
{
    QAction* entry = menu.addAction(QString::fromUtf8(title));
    entry->setShortcut(shortcut);
    // Some desktops hide shortcuts in context menus; the tray menu shows them.
    entry->setShortcutVisibleInContextMenu(true);
    QObject::connect(entry, &QAction::triggered, &menu, [action] { action(); });
    return entry;
}

} // namespace

std::string StatusMenu::dictationTitle(const std::string& hotkeyDisplay)
{
    return "Diktovka  (" + hotkeyDisplay + ")";
}

StatusMenu::StatusMenu(const std::string& hotkeyDisplay, Actions actions)
    : m_statusItem(std::make_unique<QSystemTrayIcon>(AppIcon::icon()))
{
    m_dictateItem = addEntry(m_menu, dictationTitle(hotkeyDisplay).c_str(), actions.toggle);
    addEntry(m_menu, "Fayl transkripsiyasi…", actions.openFileTranscribe, QKeySequence(Qt::CTRL | Qt::Key_O));
    m_menu.addSeparator();
    addEntry(m_menu, "Sozlamalar…", actions.openSettings, QKeySequence(Qt::CTRL | Qt::Key_Comma));
    addEntry(m_menu, "Log faylini ochish…", actions.openLog);
    addEntry(m_menu, "Ruxsatlarni tekshirish…", actions.openAX);
    addEntry(m_menu, "Yo'riqnoma…", actions.openWelcome);
    m_menu.addSeparator();
    addEntry(m_menu, "Chiqish", actions.quit, QKeySequence(Qt::CTRL | Qt::Key_Q));

    m_statusItem->setToolTip(QStringLiteral("tovraSTT"));
    m_statusItem->setContextMenu(&m_menu);
    // A left click opens the menu too, as a menu-bar item does.
    QObject::connect(
        m_statusItem.get(), &QSystemTrayIcon::activated, &m_menu, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                m_menu.popup(QCursor::pos());
        });
}

StatusMenu::~StatusMenu() = default;

void StatusMenu::show()
{
    // Qt docks the icon as soon as a tray appears, so showing it is never wrong.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        TovraLog::write("tray: tizim trayi topilmadi — menyusiz ishlaydi, hotkey va talqo --toggle ishlaydi");
    m_statusItem->show();
}

void StatusMenu::setHotkeyDisplay(const std::string& hotkeyDisplay)
{
    m_dictateItem->setText(QString::fromStdString(dictationTitle(hotkeyDisplay)));
}

} // namespace talqo
