#pragma once

#include "platform/MainLoop.h"
#include "ui/LoginItemHooks.h"
#include "ui/WelcomeSoundSettings.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QWidget;

namespace talqo {

// The onboarding window: the hotkey, the two permissions at a glance with a
// button each, launch at login, and "Boshladik!". Built on the first show()
// and kept; main thread only.
class WelcomeWindow final : public QObject {
public:
    // Opens the desktop's sound settings; false when none could be opened.
    using OpenSoundSettings = std::function<bool()>;

    explicit WelcomeWindow(LoginItemHooks loginItem, OpenSoundSettings openSoundSettings = WelcomeSoundSettings::open);
    ~WelcomeWindow() override;

    // The hotkey as the instruction line shows it; read at each show().
    void setHotkeyText(std::string text) { m_hotkeyText = std::move(text); }
    const std::string& hotkeyText() const { return m_hotkeyText; }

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

    void build();
    void refreshStatus();
    void askMic();
    void openAX();
    void toggleLogin(bool on);
    void closeWindow();
    void stopPolling();

    LoginItemHooks m_loginItem;
    OpenSoundSettings m_openSoundSettings;

    std::unique_ptr<QWidget> m_window;
    std::optional<TimerId> m_statusTimer;
    QLabel* m_micDot = nullptr;
    QLabel* m_axDot = nullptr;
    QLabel* m_instruction = nullptr;
    QCheckBox* m_loginCheck = nullptr;
    std::string m_hotkeyText = "⌃⌥D";
};

} // namespace talqo
