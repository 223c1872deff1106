#include "platform/linux/portal/PortalProbe.h"

#include "platform/linux/portal/PortalCall.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>

namespace talqo::PortalProbe {
namespace {

constexpr uint kKeyboard = 1;

} // namespace

unsigned remoteDesktopKeyboard(std::chrono::milliseconds limit)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return 0;
    QDBusMessage call = QDBusMessage::createMethodCall(
        PortalCall::kService, PortalCall::kObject, "org.freedesktop.DBus.Properties", "GetAll");
    call.setArguments({ QStringLiteral("org.freedesktop.portal.RemoteDesktop") });
    const QDBusReply<QVariantMap> reply = bus.call(call, QDBus::Block, static_cast<int>(limit.count()));
    if (!reply.isValid())
        return 0;
    const QVariantMap properties = reply.value();
    if ((properties.value(QStringLiteral("AvailableDeviceTypes")).toUInt() & kKeyboard) == 0)
        return 0;
    return properties.value(QStringLiteral("version")).toUInt();
}

} // namespace talqo::PortalProbe
