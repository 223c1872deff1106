#pragma once

#include "hotkey/HotKeyConfig.h"
#include "platform/MainLoop.h"
#include "ui/CopyButtons.h"
#include "ui/LoginItemHooks.h"
#include "ui/WelcomeSoundSettings.h"

#include <QCoreApplication>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QVBoxLayout;
class QPushButton;
class QString;
class QWidget;

namespace talqo {

// The onboarding window: the hotkey, the microphone permission and whether
// text can be sent to other windows, each with its button where there is
// something to ask, launch at login, under Wayland the command for a desktop
// shortcut, and "Boshladik!". Built on the first show() and kept; main thread only.
class WelcomeWindow final : public QObject {
    Q_DECLARE_TR_FUNCTIONS(WelcomeWindow)

public:
    // Opens the desktop's sound settings; false when none could be opened.
    using OpenSoundSettings = std::function<bool()>;

    explicit WelcomeWindow(LoginItemHooks loginItem, OpenSoundSettings openSoundSettings = WelcomeSoundSettings::open);
    ~WelcomeWindow() override;

    // The hotkey as the instruction line shows it; read at each show().
    void setHotkeyText(std::string text) { m_hotkeyText = std::move(text); }
    const std::string& hotkeyText() const { return m_hotkeyText; }

    // The command to bind to a desktop shortcut, shown under the rows with a
    // copy button where the session (Wayland) hides keys from the hotkey;
    // none leaves the window as on X11. Read at each show().
    void setWaylandShortcut(std::optional<std::string> command) { m_waylandShortcut = std::move(command); }
    // Where the desktop binds the hotkey (a portal): the keys it bound, empty
    // while none are; none where the hotkey is grabbed. Read at show() and at
    // each poll, so the window follows the desktop's answer.
    using DesktopHotkey = std::function<std::optional<std::string>()>;
    void setDesktopHotkey(DesktopHotkey read) { m_readDesktopHotkey = std::move(read); }

    // Builds the window if needed, re-reads the permissions and the login
    // item, brings it to the front and polls the permissions every second.
    void show();

    // The window once built, else null.
    QWidget* window() const { return m_window.get(); }

protected:
    // A close of the window ends the poll.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int W = 460;
    static constexpr int H = 420;

    // A permission row's glyph, title, explanation and button.
    struct PermissionRow {
        QLabel* dot = nullptr;
        QLabel* title = nullptr;
        QLabel* note = nullptr;
        QPushButton* button = nullptr;
    };

    void build();
    void buildHeading(QWidget* content);
    void buildPermissionRows(QWidget* content);
    // Glyph, bold title, grey explanation and a button at the right edge,
    // named after name ("mic": micDot, micTitle, micNote, micButton).
    PermissionRow addPermissionRow(QWidget* content, const QString& name, const QString& title, const QString& note);
    static QString inputTitle();
    static QString inputNote();
    // The glyph, and what a screen reader says of it.
    static void setDotState(QLabel* dot, bool granted, const QString& what);
    void buildFooter(QWidget* content);
    void buildWaylandBlock();
    void applyWaylandShortcut();
    // Re-reads the desktop's binding; true when it changed.
    bool readDesktopHotkey();
    void refreshStatus();
    void askMic();
    void askInputTrust();
    void toggleLogin(bool on);
    void closeWindow();
    void stopPolling();

    LoginItemHooks m_loginItem;
    OpenSoundSettings m_openSoundSettings;

    std::unique_ptr<QWidget> m_window;
    QVBoxLayout* m_layout = nullptr;
    // Where the Wayland block goes in m_layout, under the login box.
    int m_waylandSlot = 0;
    std::optional<TimerId> m_statusTimer;
    QLabel* m_micDot = nullptr;
    QLabel* m_inputDot = nullptr;
    QLabel* m_inputTitle = nullptr;
    QLabel* m_inputNote = nullptr;
    QPushButton* m_inputButton = nullptr;
    QLabel* m_instruction = nullptr;
    QCheckBox* m_loginCheck = nullptr;
    QWidget* m_startButton = nullptr;
    std::string m_hotkeyText = HotKeyConfig::defaultValue().displayString();

    std::optional<std::string> m_waylandShortcut;
    DesktopHotkey m_readDesktopHotkey;
    std::optional<std::string> m_desktopHotkey;
    QWidget* m_waylandBlock = nullptr;
    QLabel* m_waylandNote = nullptr;
    QLabel* m_waylandCommand = nullptr;
    QWidget* m_waylandCopy = nullptr;
    CopyButtons m_copyButtons;
};

} // namespace talqo
