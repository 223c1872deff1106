#include "app/shell/StatusMenu.h"

#include "app/shell/AppIcon.h"
#include "core/TovraLog.h"
#include "history/MenuTitle.h"

#include <QCursor>
#include <QKeySequence>
#include <QSystemTrayIcon>

namespace talqo {
namespace {

QAction* addEntry(QMenu& menu, const QString& title, const std::function<void()>& action, QKeySequence shortcut = {})
{
    QAction* entry = menu.addAction(title);
    entry->setShortcut(shortcut);
    // Some desktops hide shortcuts in context menus; the tray menu shows them.
    entry->setShortcutVisibleInContextMenu(true);
    QObject::connect(entry, &QAction::triggered, &menu, [action] { action(); });
    return entry;
}

QAction* addSwitch(QMenu& menu, const QString& title, bool on, const std::function<void(bool)>& set)
{
    QAction* entry = menu.addAction(title);
    entry->setCheckable(true);
    entry->setChecked(on);
    QObject::connect(entry, &QAction::toggled, &menu, [set](bool checked) { set(checked); });
    return entry;
}

} // namespace

std::string StatusMenu::dictationTitle(const std::string& hotkeyDisplay)
{
    //: %1 is the hotkey, e.g. Ctrl+Alt+D.
    return tr("Diktovka  (%1)").arg(QString::fromStdString(hotkeyDisplay)).toStdString();
}

StatusMenu::StatusMenu(const std::string& hotkeyDisplay, Actions actions)
    : m_actions(std::move(actions))
    , m_statusItem(std::make_unique<QSystemTrayIcon>(AppIcon::icon()))
{
    m_dictateItem = addEntry(m_menu, QString::fromStdString(dictationTitle(hotkeyDisplay)), m_actions.toggle);
    m_retryItem = addEntry(m_menu, tr("Qayta tanish"), m_actions.retry);
    m_retryItem->setVisible(false);
    addEntry(m_menu, tr("Fayl transkripsiyasi…"), m_actions.openFileTranscribe, QKeySequence(Qt::CTRL | Qt::Key_O));
    m_recent.setTitle(tr("So'nggi matnlar"));
    // Tooltips of menu entries are off by default; the whole text lives there.
    m_recent.setToolTipsVisible(true);
    m_menu.addMenu(&m_recent);
    QObject::connect(&m_recent, &QMenu::aboutToShow, &m_recent, [this] { refreshRecent(); });
    addSwitch(m_menu, tr("Bosib turib gapirish"), m_actions.pushToTalk(), m_actions.setPushToTalk);
    m_menu.addSeparator();
    addEntry(m_menu, tr("Sozlamalar…"), m_actions.openSettings, QKeySequence(Qt::CTRL | Qt::Key_Comma));
    addEntry(m_menu, tr("Log faylini ochish…"), m_actions.openLog);
    addEntry(m_menu, tr("Ruxsatlarni tekshirish…"), m_actions.checkPermissions);
    addEntry(m_menu, tr("Yo'riqnoma…"), m_actions.openWelcome);
    m_menu.addSeparator();
    addEntry(m_menu, tr("Chiqish"), m_actions.quit, QKeySequence(Qt::CTRL | Qt::Key_Q));
    refreshRecent();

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

void StatusMenu::setWaitingTakes(std::size_t count)
{
    m_retryItem->setText(tr("Qayta tanish (%n ta yozuv)", nullptr, static_cast<int>(count)));
    m_retryItem->setVisible(count > 0);
}

void StatusMenu::refreshRecent()
{
    m_recent.clear();
    std::vector<std::string> texts = m_actions.recentTexts();
    if (texts.size() > kRecentCount)
        texts.resize(kRecentCount);
    for (const std::string& text : texts) {
        // A lone & would mark a mnemonic and vanish from the line.
        QString title = QString::fromStdString(MenuTitle::shortened(text, kTitleLength));
        QAction* entry = m_recent.addAction(title.replace(QLatin1Char('&'), QStringLiteral("&&")));
        entry->setToolTip(QString::fromStdString(text));
        const std::function<void(const std::string&)> copy = m_actions.copy;
        QObject::connect(entry, &QAction::triggered, &m_recent, [copy, text] { copy(text); });
    }
    if (texts.empty())
        m_recent.addAction(tr("Hali matn yo'q"))->setEnabled(false);
    m_recent.addSeparator();
    addSwitch(m_recent, tr("Tarixni saqlash"), m_actions.keepsHistory(), m_actions.setKeepHistory);
    addEntry(m_recent, tr("Tarixni tozalash…"), m_actions.clearHistory)->setEnabled(!texts.empty());
}

} // namespace talqo
