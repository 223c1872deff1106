#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <string>

namespace talqo::PortalCall {

// The bus name and object of the desktop portal.
inline constexpr char kService[] = "org.freedesktop.portal.Desktop";
inline constexpr char kObject[] = "/org/freedesktop/portal/desktop";

// The reply to a call, or why there is none ("no answer within 10 s",
// "no desktop portal runs in this session" …); failure is empty on success.
using Replied = std::function<void(const QDBusMessage& reply, const std::string& failure)>;

// Sends call without waiting for it; replied runs once on the main loop when
// the reply has come or limit has passed.
void send(const QDBusConnection& bus, const QDBusMessage& call, std::chrono::milliseconds limit, Replied replied);

// A call to one of the portal's methods.
QDBusMessage method(const char* interface, const char* name, const QVariantList& arguments);

// The session a CreateSession request's results name; empty when none.
QString sessionHandle(const QVariantMap& results);
// Ends the session at handle without waiting for the portal.
void closeSession(const QDBusConnection& bus, const QString& handle);

} // namespace talqo::PortalCall
