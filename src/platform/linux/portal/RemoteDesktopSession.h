#pragma once

#include "platform/linux/portal/RestoreTokenFile.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace talqo {

// One key event for the portal: an evdev key code, or a keysym the
// compositor maps onto its layout.
struct PortalKey {
    enum class Kind {
        keycode,
        keysym,
    };
    Kind kind = Kind::keycode;
    int code = 0;
    bool down = true;
};

// The desktop portal's RemoteDesktop session with a keyboard, opened on first
// need (the desktop asks the user) and kept for the life of the process; one
// the desktop closes (the user stopped the sharing) is opened again, asking
// again, on the next need. Where the portal can remember the consent, the
// restore token in tokenFile spares the question. Main thread only; nothing
// waits on it.
class RemoteDesktopSession final : public QObject {
    Q_OBJECT

public:
    // failure is empty when the session has started.
    using Ready = std::function<void(const std::string& failure)>;
    // How many of the events the portal took, in order, and why the next was
    // refused (empty when all were taken).
    using Sent = std::function<void(std::size_t taken, const std::string& failure)>;

    // version: the portal's RemoteDesktop interface version, as found at
    // start-up.
    RemoteDesktopSession(QDBusConnection bus, unsigned version, RestoreTokenFile tokenFile);
    // Closes the session: the desktop's sharing indicator goes with it.
    ~RemoteDesktopSession() override;

    bool isStarted() const { return m_state == State::started; }
    bool isOpening() const { return m_state == State::opening; }
    // Runs ready on the main loop once the session has started, opening it
    // first unless that is under way.
    void whenStarted(Ready ready);
    // Sends events in order on a started session; sent runs on the main loop.
    void send(const std::vector<PortalKey>& events, Sent sent);

private slots:
    void closed(const QDBusMessage& signal);

private:
    struct Sending {
        QDBusConnection bus;
        QString handle;
        std::vector<PortalKey> events;
        std::size_t taken = 0;
        Sent sent;
    };

    static void sendNext(const std::shared_ptr<Sending>& sending);

    enum class State {
        closed,
        opening,
        started,
    };

    void created(const QString& handle);
    void devicesSelected();
    void startAnswered(const QVariantMap& results);
    void fail(const std::string& failure);
    void becomeReady(const std::string& failure);
    void listenForClose(bool on);
    void closeSession();

    QDBusConnection m_bus;
    unsigned m_version;
    RestoreTokenFile m_tokenFile;
    State m_state = State::closed;
    QString m_handle;
    std::vector<Ready> m_waiting;
};

} // namespace talqo
