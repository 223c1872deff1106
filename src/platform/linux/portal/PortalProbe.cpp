/*
 * Blocks on the session bus to read the properties of up to two portal interfaces and reduces them
 * to version numbers. Both reads draw on one deadline, so a slow first answer shortens the time
 * left for the second. A missing bus, a missing interface or a late answer leaves the matching
 * number at 0.
 */
#include "platform/linux/portal/PortalProbe.h"

#include "platform/linux/portal/PortalCall.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>

#include <optional>

namespace talqo::PortalProbe {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint kKeyboard = 1;

// The interface's properties; absent where the portal lacks it or did not
// answer by deadline, and timedOut tells the second.
std::optional<QVariantMap> properties(
    QDBusConnection& bus, const char* interface, Clock::time_point deadline, bool& timedOut)
{
    // With a limit of 1000 ms and 300 ms spent on the first read, the second may block for 700 ms
    // at most.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
        timedOut = true;
        return std::nullopt;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        PortalCall::kService, PortalCall::kObject, "org.freedesktop.DBus.Properties", "GetAll");
    call.setArguments({ QString::fromLatin1(interface) });
    const QDBusReply<QVariantMap> reply = bus.call(call, QDBus::Block, static_cast<int>(left.count()));
    if (reply.isValid())
        return reply.value();
    const QDBusError::ErrorType error = reply.error().type();
    // An error such as an unknown interface comes back quickly and leaves timedOut false, so ask()
    // still goes on to the next interface.
    timedOut = error == QDBusError::NoReply || error == QDBusError::Timeout || error == QDBusError::TimedOut;
    return std::nullopt;
}

} // namespace

Offer ask(bool askRemoteDesktop, std::chrono::milliseconds limit)
{
    Offer offer;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return offer;
    const Clock::time_point deadline = Clock::now() + limit;
    bool timedOut = false;
    if (askRemoteDesktop) {
        const std::optional<QVariantMap> found
            = properties(bus, "org.freedesktop.portal.RemoteDesktop", deadline, timedOut);
        // The device types are a bit mask: 3 includes the keyboard bit, 2 does not and leaves the
        // offer at 0.
        if (found && (found->value(QStringLiteral("AvailableDeviceTypes")).toUInt() & kKeyboard) != 0)
            offer.remoteDesktopKeyboard = found->value(QStringLiteral("version")).toUInt();
        // A portal that did not answer once is not waited for again.
        if (timedOut)
            return offer;
    }
    if (const std::optional<QVariantMap> found
        = properties(bus, "org.freedesktop.portal.GlobalShortcuts", deadline, timedOut))
        offer.globalShortcuts = found->value(QStringLiteral("version")).toUInt();
    return offer;
}

} // namespace talqo::PortalProbe
