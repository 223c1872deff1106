/*
 * Opens a portal session that may send keyboard events, and sends them. Opening is a chain in
 * which each answer starts the next step: CreateSession, SelectDevices, Start, then a harmless
 * first key, after which the waiting callbacks run. A failure at any of these steps goes through
 * fail(), which closes the session and tells the same callbacks why. Key events then go out one by
 * one, each after the reply to the one before. m_state and m_handle tie the steps together, and a
 * later whenStarted() can open a new session after a closed one.
 */
#include "platform/linux/portal/RemoteDesktopSession.h"

#include "platform/Installed.h"
#include "platform/SystemLog.h"
#include "platform/linux/portal/PortalCall.h"
#include "platform/linux/portal/PortalRequest.h"

#include <QDBusObjectPath>
#include <QPointer>

#include <memory>

namespace talqo {
namespace {

using namespace std::chrono_literals;

constexpr char kRemoteDesktop[] = "org.freedesktop.portal.RemoteDesktop";
constexpr char kSessionInterface[] = "org.freedesktop.portal.Session";
// A busy machine can be slow to answer; no call waits longer.
constexpr auto kReplyLimit = 10s;
// Start shows the consent dialog; the person may read it a while.
constexpr auto kConsentLimit = 180s;
constexpr uint kKeyboard = 1;
// Kept until the user revokes it (interface version 2 and later).
constexpr uint kPersistUntilRevoked = 2;
// The first event after Start is lost on GNOME; a lone Shift changes nothing.
constexpr int kLeftShift = 42;

// Unique in the process: a session given up while the portal was making it
// stays there, and a new one under its name would be refused.
unsigned nextSessionNumber()
{
    static unsigned opened = 0;
    return ++opened;
}

const char* methodFor(PortalKey::Kind kind)
{
    return kind == PortalKey::Kind::keysym ? "NotifyKeyboardKeysym" : "NotifyKeyboardKeycode";
}

} // namespace

RemoteDesktopSession::RemoteDesktopSession(QDBusConnection bus, unsigned version, RestoreTokenFile tokenFile)
    : m_bus(std::move(bus))
    , m_version(version)
    , m_tokenFile(std::move(tokenFile))
{
}

RemoteDesktopSession::~RemoteDesktopSession()
{
    closeSession();
}

// Callers that come while the session is opening join the same attempt, so the user sees one
// dialog. The callback is always queued, never run inside this call.
void RemoteDesktopSession::whenStarted(Ready ready)
{
    if (m_state == State::started) {
        QMetaObject::invokeMethod(
            this, [ready = std::move(ready)] { ready({}); }, Qt::QueuedConnection);
        return;
    }
    // Stored before anything can fail, so that fail() below reaches this caller too.
    m_waiting.push_back(std::move(ready));
    if (m_state == State::opening)
        return;
    m_state = State::opening;
    if (!m_bus.isConnected())
        return fail("no session bus");
    PortalRequest::send(m_bus, kRemoteDesktop, "CreateSession", {},
        { { QStringLiteral("session_handle_token"), QStringLiteral("talqo%1").arg(nextSessionNumber()) } }, kReplyLimit,
        kReplyLimit, [self = QPointer<RemoteDesktopSession>(this)](PortalAnswer answer) {
            // The request outlives this object if it is destroyed meanwhile; the QPointer is then
            // null and the answer is dropped.
            if (!self)
                return;
            if (!answer.granted)
                return self->fail(answer.failure);
            self->created(PortalCall::sessionHandle(answer.results));
        });
}

void RemoteDesktopSession::created(const QString& handle)
{
    if (handle.isEmpty())
        return fail("CreateSession: the portal named no session");
    // The handle must be set before listenForClose(), which subscribes to the object at that path.
    m_handle = handle;
    listenForClose(true);
    QVariantMap options { { QStringLiteral("types"), QVariant::fromValue(kKeyboard) } };
    // Both options belong to interface version 2. The restore token lets the portal bring back an
    // earlier grant; without one the option is left out.
    if (m_version >= 2) {
        options.insert(QStringLiteral("persist_mode"), QVariant::fromValue(kPersistUntilRevoked));
        const std::string token = m_tokenFile.read();
        if (!token.empty())
            options.insert(QStringLiteral("restore_token"), QString::fromStdString(token));
    }
    PortalRequest::send(m_bus, kRemoteDesktop, "SelectDevices", { QVariant::fromValue(QDBusObjectPath(m_handle)) },
        options, kReplyLimit, kReplyLimit, [self = QPointer<RemoteDesktopSession>(this)](PortalAnswer answer) {
            if (!self)
                return;
            if (!answer.granted)
                return self->fail(answer.failure);
            self->devicesSelected();
        });
}

// The only step with the long answer limit: the call itself must still be answered within 10 s,
// but the person has 180 s to decide.
void RemoteDesktopSession::devicesSelected()
{
    PortalRequest::send(m_bus, kRemoteDesktop, "Start", { QVariant::fromValue(QDBusObjectPath(m_handle)), QString() },
        {}, kReplyLimit, kConsentLimit, [self = QPointer<RemoteDesktopSession>(this)](PortalAnswer answer) {
            if (!self)
                return;
            if (!answer.granted)
                return self->fail(answer.failure);
            self->startAnswered(answer.results);
        });
}

void RemoteDesktopSession::startAnswered(const QVariantMap& results)
{
    // A session can start without the keyboard: devices of 2 fails here, 3 passes.
    if ((results.value(QStringLiteral("devices")).toUInt() & kKeyboard) == 0)
        return fail("Start: the keyboard was not granted");
    // The token just used is spent either way.
    if (m_version >= 2) {
        // Results without a token pass an empty string on. A failed write is only logged, since
        // the session works without it.
        const std::string failure
            = m_tokenFile.replace(results.value(QStringLiteral("restore_token")).toString().toStdString());
        if (!failure.empty())
            installed<SystemLog>().write("portal: the restore token was not kept: " + failure);
    }
    // Must come before send(), which turns events away in any other state.
    m_state = State::started;
    send({ { PortalKey::Kind::keycode, kLeftShift, true }, { PortalKey::Kind::keycode, kLeftShift, false } },
        [self = QPointer<RemoteDesktopSession>(this)](std::size_t, const std::string& failure) {
            if (!self)
                return;
            if (!failure.empty())
                return self->fail("the first key was refused: " + failure);
            self->becomeReady({});
        });
}

// Reports how many events the portal accepted, and an empty failure when all went through. Of four
// events with the third refused, sent gets 2 and the reason.
void RemoteDesktopSession::send(const std::vector<PortalKey>& events, Sent sent)
{
    if (events.empty() || m_state != State::started) {
        // Queued, so sent does not run before send() has returned. The state is captured now, and
        // an empty list in a started session counts as success with 0 taken.
        QMetaObject::invokeMethod(
            this,
            [sent = std::move(sent), started = m_state == State::started] {
                sent(0, started ? std::string() : "the remote-desktop session has ended");
            },
            Qt::QueuedConnection);
        return;
    }
    // The batch holds its own copy of the bus, handle and events, so it can go on after the
    // caller's vector, or this object, is gone.
    sendNext(std::make_shared<Sending>(Sending { m_bus, m_handle, events, 0, std::move(sent) }));
}

void RemoteDesktopSession::sendNext(const std::shared_ptr<Sending>& sending)
{
    if (sending->taken == sending->events.size())
        return sending->sent(sending->taken, {});
    // One at a time: the portal hands calls on to the compositor in an
    // order of its own, and a key released before it is pressed repeats.
    const PortalKey& event = sending->events[sending->taken];
    const QVariantList arguments { QVariant::fromValue(QDBusObjectPath(sending->handle)), QVariantMap(), event.code,
        static_cast<uint>(event.down ? 1 : 0) };
    // The callback keeps the batch alive between replies. Only a successful reply advances taken,
    // so a failure ends the batch at the refused event.
    PortalCall::send(sending->bus, PortalCall::method(kRemoteDesktop, methodFor(event.kind), arguments), kReplyLimit,
        [sending](const QDBusMessage&, const std::string& failure) {
            if (!failure.empty())
                return sending->sent(sending->taken, failure);
            ++sending->taken;
            sendNext(sending);
        });
}

void RemoteDesktopSession::closed(const QDBusMessage&)
{
    // Needs the handle to find the subscription, so it comes before the clear. With the handle
    // empty, closeSession() later has nothing to close.
    listenForClose(false);
    m_handle.clear();
    m_state = State::closed;
    installed<SystemLog>().write("portal: the desktop closed the remote-desktop session");
}

// The state is closed before the callbacks are queued, so one that calls whenStarted() again
// begins a new attempt.
void RemoteDesktopSession::fail(const std::string& failure)
{
    closeSession();
    m_state = State::closed;
    becomeReady(failure);
}

void RemoteDesktopSession::becomeReady(const std::string& failure)
{
    // The list is emptied first, so each callback is queued once and a later attempt starts with
    // its own list. An empty failure means the session is ready.
    std::vector<Ready> waiting = std::move(m_waiting);
    m_waiting.clear();
    for (Ready& ready : waiting)
        QMetaObject::invokeMethod(
            this, [ready = std::move(ready), failure] { ready(failure); }, Qt::QueuedConnection);
}

// Does nothing without a handle, so fail() and the destructor can call it at any stage.
void RemoteDesktopSession::closeSession()
{
    if (m_handle.isEmpty())
        return;
    // Unsubscribed first, so that a Closed signal following our own request is not logged as the
    // desktop's doing.
    listenForClose(false);
    PortalCall::closeSession(m_bus, m_handle);
    m_handle.clear();
}

// Both branches use m_handle, and disconnecting must name the same path, signal and slot as
// connecting did.
void RemoteDesktopSession::listenForClose(bool on)
{
    if (on)
        m_bus.connect(PortalCall::kService, m_handle, kSessionInterface, QStringLiteral("Closed"), this,
            SLOT(closed(QDBusMessage)));
    else
        m_bus.disconnect(PortalCall::kService, m_handle, kSessionInterface, QStringLiteral("Closed"), this,
            SLOT(closed(QDBusMessage)));
}

} // namespace talqo
