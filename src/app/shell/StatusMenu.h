#pragma once

#include <QCoreApplication>
#include <QMenu>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QSystemTrayIcon;

namespace talqo {

// The tray icon and its menu: dictation, the retry of kept takes (shown
// only while there are any), the latest texts, and the windows. Where the
// desktop has no tray the menu is simply not reachable; everything else
// keeps working. Main thread.
class StatusMenu final {
    Q_DECLARE_TR_FUNCTIONS(StatusMenu)

public:
    struct Actions {
        std::function<void()> toggle;
        std::function<void()> openFileTranscribe;
        std::function<void()> openSettings;
        std::function<void()> openLog;
        std::function<void()> checkPermissions;
        std::function<void()> openWelcome;
        std::function<void()> quit;
        std::function<void()> retry;
        // The latest texts, newest first, asked each time the submenu opens.
        std::function<std::vector<std::string>()> recentTexts;
        std::function<void(const std::string& text)> copy;
        std::function<void()> clearHistory;
        std::function<bool()> keepsHistory;
        std::function<void(bool on)> setKeepHistory;
        std::function<bool()> pushToTalk;
        std::function<void(bool on)> setPushToTalk;
    };

    // The submenu shows this many texts.
    static constexpr std::size_t kRecentCount = 10;
    // A text's menu line is cut to this many user-perceived characters.
    static constexpr std::size_t kTitleLength = 40;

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
    // Shows "Qayta tanish" with the count, or hides it at zero.
    void setWaitingTakes(std::size_t count);
    // Fills the latest-texts submenu afresh; it runs by itself as the submenu opens.
    void refreshRecent();

    QMenu& menu() { return m_menu; }
    QMenu& recentMenu() { return m_recent; }
    QSystemTrayIcon& statusItem() { return *m_statusItem; }

private:
    Actions m_actions;
    QMenu m_menu;
    QMenu m_recent;
    std::unique_ptr<QSystemTrayIcon> m_statusItem;
    QAction* m_dictateItem = nullptr;
    QAction* m_retryItem = nullptr;
};

} // namespace talqo
