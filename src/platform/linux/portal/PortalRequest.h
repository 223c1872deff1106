#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <string>

namespace talqo {

// How the portal answered a request.
struct PortalAnswer {
    bool granted = false;
    // The results of a granted request.
    QVariantMap results;
    // Why not, for the log: "the user refused", "no answer within …".
    std::string failure;
};

// One portal request: a method call that returns at once and answers later
// with a Response signal on a request object, often after a dialog. answered
// runs once on the main loop; nothing waits on the main thread.
class PortalRequest final : public QObject {
    Q_OBJECT

public:
    using Answered = std::function<void(PortalAnswer)>;

    // Calls interface.method with arguments and then options, to which the
    // request's handle_token is added; the call's reply may take replyLimit
    // and the answer answerLimit after it (a person may be reading a dialog).
    static void send(const QDBusConnection& bus, const char* interface, const char* method, QVariantList arguments,
        QVariantMap options, std::chrono::milliseconds replyLimit, std::chrono::milliseconds answerLimit,
        Answered answered);

private slots:
    void respond(const QDBusMessage& response);

private:
    PortalRequest(const QDBusConnection& bus, std::string method, Answered answered);

    void listen(const QString& path);
    void replied(const QDBusMessage& reply, const std::string& failure, std::chrono::milliseconds answerLimit);
    void finish(PortalAnswer answer);

    QDBusConnection m_bus;
    std::string m_method;
    Answered m_answered;
    QString m_path;
    QTimer m_limit;
    bool m_replied = false;
    bool m_finished = false;
};

} // namespace talqo
