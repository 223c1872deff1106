#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QVariantMap>

#include <functional>
#include <string>

namespace talqo {

// The desktop portal's GlobalShortcuts session for one shortcut, opened when
// made and closed when destroyed: the desktop, not Talqo, sees the keys, so
// the shortcut works over every window. The shortcut goes both in
// CreateSession's options (KDE 5.27 binds only those) and, where the desktop
// has not bound it after that, through BindShortcuts (GNOME 48 asks the user
// there). Main thread only; nothing waits on it.
class GlobalShortcutsSession final : public QObject {
    Q_OBJECT

public:
    struct Shortcut {
        std::string id;
        std::string description;
        // Modifiers then a keysym name, "CTRL+ALT+d".
        std::string preferredTrigger;
    };
    struct Handlers {
        std::function<void()> activated;
        std::function<void()> deactivated;
        // What the desktop bound, as it describes the keys ("Ctrl+Alt+D"),
        // or why nothing is bound; runs again when either changes.
        std::function<void(const std::string& trigger, const std::string& failure)> bound;
    };

    GlobalShortcutsSession(QDBusConnection bus, Shortcut shortcut, Handlers handlers);
    // Closes the session.
    ~GlobalShortcutsSession() override;

    // Until the portal has answered CreateSession. The session's name is
    // fixed, so no other may be asked for meanwhile: its path would be taken.
    bool isOpening() const { return m_opening; }
    // Gives up a session still opening: nothing is reported any more, and
    // once the portal has answered, the session is closed and closed runs.
    void giveUp(std::function<void()> closed);

private slots:
    void activated(const QDBusMessage& signal);
    void deactivated(const QDBusMessage& signal);
    void shortcutsChanged(const QDBusMessage& signal);
    void closed(const QDBusMessage& signal);

private:
    void created(const QString& handle, const QVariantMap& results);
    void listed(const QVariantMap& results);
    void bind();
    // Whether results name the shortcut; reports what they say of it if so.
    bool reportFrom(const QVariantMap& results);
    bool isOurs(const QDBusMessage& signal) const;
    void listen(bool on);
    void fail(const std::string& failure);
    void close();

    QDBusConnection m_bus;
    Shortcut m_shortcut;
    Handlers m_handlers;
    QString m_handle;
    bool m_opening = true;
    // Set by giveUp().
    std::function<void()> m_whenClosed;
};

} // namespace talqo
