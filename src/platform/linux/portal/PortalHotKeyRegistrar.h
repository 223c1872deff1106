#pragma once

#include "platform/HotKeyRegistrar.h"
#include "platform/linux/portal/GlobalShortcutsSession.h"

#include <QDBusConnection>

#include <memory>
#include <optional>

namespace talqo {

// The hotkey as the desktop portal's global shortcut (KDE, GNOME 48 and
// later): one that works over native Wayland windows, which an X11 grab never
// sees. A registration opens a session that binds it; the keys the user may
// give it in the desktop's settings stay its own.
class PortalHotKeyRegistrar final : public HotKeyRegistrar {
public:
    explicit PortalHotKeyRegistrar(QDBusConnection bus);
    ~PortalHotKeyRegistrar() override;

    int installHandler(std::function<void()> onPress) override;
    // A registration is told at once; the desktop's answer comes later, to
    // desktopBinding() and the binding handler.
    HotKeyRegistration registerHotKey(std::uint32_t keysym, std::uint32_t modifiers) override;
    int unregisterHotKey(HotKeyRef ref) override;
    int installReleaseHandler(std::function<void()> onRelease) override;
    std::optional<std::string> desktopBinding() const override { return m_bound; }
    void installBindingHandler(std::function<void(const std::string& failure)> answered) override
    {
        m_onBinding = std::move(answered);
    }

    // A key without a name the desktop would know.
    static constexpr int kUnknownKey = -4;
    static constexpr int kUnknownRef = -5;

private:
    void open(GlobalShortcutsSession::Shortcut shortcut);
    // Ends the current registration, or the one waiting to open.
    void retire();
    // The session given up while the portal was making it is closed: the
    // one asked for meanwhile may open.
    void leavingClosed();
    void bound(const std::string& trigger, const std::string& failure);

    QDBusConnection m_bus;
    std::function<void()> m_onPress;
    std::function<void()> m_onRelease;
    std::function<void(const std::string& failure)> m_onBinding;
    std::unique_ptr<GlobalShortcutsSession> m_session;
    // Given up before the portal answered, and kept until it has, since the
    // next session has the same name; the one asked for meanwhile waits.
    std::unique_ptr<GlobalShortcutsSession> m_leaving;
    std::optional<GlobalShortcutsSession::Shortcut> m_next;
    HotKeyRef m_ref = 0;
    HotKeyRef m_nextRef = 1;
    std::string m_bound;
};

} // namespace talqo
