#pragma once

#include <QMenu>

#include <functional>
#include <memory>
#include <string>

class QAction;
class QSystemTrayIcon;

namespace talqo {

// The tray icon and its nine-entry menu. Where the desktop has no tray the
// menu is simply not reachable; everything else keeps working. Main thread.
class StatusMenu final {
public:
    struct Actions {
        std::function<void()> toggle;
        std::function<void()> openFileTranscribe;
        std::function<void()> openSettings;
        std::function<void()> openLog;
        std::function<void()> openAX;
        std::function<void()> openWelcome;
        std::function<void()> quit;
    };

    // "Diktovka  (" + display + ")".
    static std::string dictationTitle(const std::string& hotkeyDisplay);

    StatusMenu(const std::string& hotkeyDisplay, Actions actions);
    ~StatusMenu();
    StatusMenu(const StatusMenu&) = delete;
    StatusMenu& operator=(const StatusMenu&) = delete;

    // Puts the icon into the tray; logs once when there is no tray.
    void show();
    // Retitles the dictation entry for a newly saved hotkey.
    void setHotkeyDisplay(const std::string& hotkeyDisplay);

    QMenu& menu() { return m_menu; }
    QSystemTrayIcon& statusItem() { return *m_statusItem; }

private:
    QMenu m_menu;
    std::unique_ptr<QSystemTrayIcon> m_statusItem;
    QAction* m_dictateItem = nullptr;
};

} // namespace talqo
