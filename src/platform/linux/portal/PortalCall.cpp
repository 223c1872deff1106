/*
 * Sends calls to the desktop portal without blocking and hands each reply to a callback, along
 * with a failure text that is empty on success. method() builds calls on the portal's main object
 * for send(), while closeSession() addresses the session's own path. The limit given to send()
 * both bounds the wait and appears in the message when it runs out.
 */
#include "platform/linux/portal/PortalCall.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>

namespace talqo::PortalCall {
namespace {

std::string describe(const QDBusError& error, std::chrono::milliseconds limit)
{
    // The likely causes get words a user can follow; the rest fall back to the D-Bus error's name
    // and message.
    switch (error.type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return "no answer within " + std::to_string(limit.count()) + " ms";
    case QDBusError::ServiceUnknown:
        return "no desktop portal runs in this session";
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
        return "the desktop portal does not offer this (" + error.message().toStdString() + ")";
    case QDBusError::Disconnected:
        return "no session bus";
    default:
        break;
    }
    return error.name().toStdString() + ": " + error.message().toStdString();
}

} // namespace

void send(const QDBusConnection& bus, const QDBusMessage& call, std::chrono::milliseconds limit, Replied replied)
{
    // The watcher has no parent and deletes itself once finished. It is also the context of the
    // connection, so the callback is kept exactly as long as the watcher.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, static_cast<int>(limit.count())));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [replied = std::move(replied), limit](QDBusPendingCallWatcher* finished) {
            // Deferred because this runs inside the watcher's own signal, and deleting it here
            // would destroy the running callback with it.
            finished->deleteLater();
            const QDBusMessage reply = finished->reply();
            // On failure reply carries no results, so the text is what tells the two cases apart.
            replied(reply, finished->isError() ? describe(finished->error(), limit) : std::string());
        });
}

QDBusMessage method(const char* interface, const char* name, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kObject, interface, name);
    call.setArguments(arguments);
    return call;
}

QString sessionHandle(const QVariantMap& results)
{
    // Portals disagree on the type: a string by the documentation, an object path by some.
    const QVariant value = results.value(QStringLiteral("session_handle"));
    // toString() gives an empty string for an object path, hence the test of the type. A missing
    // entry comes out empty as well, which tells callers that there is no session.
    return value.userType() == qMetaTypeId<QDBusObjectPath>() ? value.value<QDBusObjectPath>().path()
                                                              : value.toString();
}

void closeSession(const QDBusConnection& bus, const QString& handle)
{
    // The reply tells nothing the caller could act on.
    send(bus,
        QDBusMessage::createMethodCall(
            kService, handle, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Close")),
        std::chrono::seconds(10), [](const QDBusMessage&, const std::string&) {});
}

} // namespace talqo::PortalCall
