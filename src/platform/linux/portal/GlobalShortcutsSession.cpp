/*
 * Takes one shortcut through the portal's steps, CreateSession, ListShortcuts and BindShortcuts,
 * and stops at the first answer that names it. Each answer comes back through a callback holding a
 * QPointer, so one that arrives after destruction does nothing. m_handle is the session's object
 * path, and empty means that no session is open; it must be set before the signals are connected
 * and cleared only after they are disconnected, because the Closed connection is made on that
 * path. Success and failure both reach the owner through the bound handler.
 */
#include "platform/linux/portal/GlobalShortcutsSession.h"

#include "platform/linux/portal/PortalCall.h"
#include "platform/linux/portal/PortalRequest.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QPointer>

#include <utility>

namespace talqo {

// One entry of the portal's shortcut lists, a(sa{sv}).
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut);

} // namespace talqo

Q_DECLARE_METATYPE(talqo::PortalShortcut)

namespace talqo {

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    // The structure is (sa{sv}) on the bus, so the field order here must match the one in
    // operator>>.
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

namespace {

using namespace std::chrono_literals;

constexpr char kGlobalShortcuts[] = "org.freedesktop.portal.GlobalShortcuts";
constexpr char kSessionInterface[] = "org.freedesktop.portal.Session";
// The session's name: KDE keeps the shortcut under it (with the application
// id), so the same name finds the keys the user may have changed.
constexpr char kSessionToken[] = "talqo";
constexpr auto kReplyLimit = 10s;
// Binding may show a dialog the person reads a while.
constexpr auto kBindLimit = 180s;

void registerTypes()
{
    // The initialiser of a static runs once in the process, at the first session. Without the
    // registration QtDBus could not marshal the list inside a QVariant.
    static const bool registered = [] {
        qDBusRegisterMetaType<PortalShortcut>();
        qDBusRegisterMetaType<QList<PortalShortcut>>();
        return true;
    }();
    static_cast<void>(registered);
}

QList<PortalShortcut> shortcutList(const GlobalShortcutsSession::Shortcut& shortcut)
{
    return { PortalShortcut { QString::fromStdString(shortcut.id),
        { { QStringLiteral("description"), QString::fromStdString(shortcut.description) },
            { QStringLiteral("preferred_trigger"), QString::fromStdString(shortcut.preferredTrigger) } } } };
}

QVariant handleArgument(const QString& handle)
{
    return QVariant::fromValue(QDBusObjectPath(handle));
}

} // namespace

GlobalShortcutsSession::GlobalShortcutsSession(QDBusConnection bus, Shortcut shortcut, Handlers handlers)
    : m_bus(std::move(bus))
    , m_shortcut(std::move(shortcut))
    , m_handlers(std::move(handlers))
{
    registerTypes();
    if (!m_bus.isConnected()) {
        // No request goes out, so there is no answer to wait for. The failure is queued to reach
        // the handler from the event loop, after the constructor has returned, and it is dropped
        // if the object is gone by then.
        m_opening = false;
        QMetaObject::invokeMethod(
            this, [this] { fail("no session bus"); }, Qt::QueuedConnection);
        return;
    }
    PortalRequest::send(m_bus, kGlobalShortcuts, "CreateSession", {},
        { { QStringLiteral("session_handle_token"), QString::fromLatin1(kSessionToken) },
            { QStringLiteral("shortcuts"), QVariant::fromValue(shortcutList(m_shortcut)) } },
        kReplyLimit, kReplyLimit, [self = QPointer<GlobalShortcutsSession>(this)](PortalAnswer answer) {
            if (!self)
                return;
            // Cleared before anything is reported, so a handler that asks isOpening() already sees
            // the answer as received.
            self->m_opening = false;
            const QString handle = answer.granted ? PortalCall::sessionHandle(answer.results) : QString();
            if (self->m_whenClosed) {
                // Closed before the next session, of the same name, is asked for.
                self->m_handle = handle;
                // Does nothing when the portal refused, as the handle is then empty; the callback
                // below runs either way.
                self->close();
                // The function is moved out of the member before it runs, so it outlives this
                // object should it destroy it.
                return std::exchange(self->m_whenClosed, nullptr)();
            }
            if (!answer.granted)
                return self->fail(answer.failure);
            self->created(handle, answer.results);
        });
}

GlobalShortcutsSession::~GlobalShortcutsSession()
{
    close();
}

void GlobalShortcutsSession::giveUp(std::function<void()> closed)
{
    m_handlers = {};
    // Only the CreateSession callback looks at this, so giveUp() has an effect on closing only
    // while isOpening() is true; set later, the function would not run.
    m_whenClosed = std::move(closed);
}

void GlobalShortcutsSession::close()
{
    // Covers a session that was never granted, one the desktop closed itself and a second call, so
    // the destructor can call this in any state.
    if (m_handle.isEmpty())
        return;
    // Disconnected while m_handle still holds the path, and before the request, so that our own
    // closing is not reported as the desktop's.
    listen(false);
    PortalCall::closeSession(m_bus, m_handle);
    m_handle.clear();
}

void GlobalShortcutsSession::created(const QString& handle, const QVariantMap& results)
{
    if (handle.isEmpty())
        return fail("CreateSession: the portal named no session");
    m_handle = handle;
    // Connected before the results are read, so that changes announced while the later steps run
    // are heard.
    listen(true);
    // A desktop that took the shortcut from the options may name it in this very answer, and then
    // there is nothing left to ask.
    if (reportFrom(results))
        return;
    PortalRequest::send(m_bus, kGlobalShortcuts, "ListShortcuts", { handleArgument(m_handle) }, {}, kReplyLimit,
        kReplyLimit, [self = QPointer<GlobalShortcutsSession>(this)](PortalAnswer answer) {
            if (!self)
                return;
            if (!answer.granted)
                return self->fail(answer.failure);
            self->listed(answer.results);
        });
}

void GlobalShortcutsSession::listed(const QVariantMap& results)
{
    // Binding is the last resort, since it may ask the user: a shortcut already in the list is
    // reported as it stands.
    if (!reportFrom(results))
        bind();
}

void GlobalShortcutsSession::bind()
{
    PortalRequest::send(m_bus, kGlobalShortcuts, "BindShortcuts",
        { handleArgument(m_handle), QVariant::fromValue(shortcutList(m_shortcut)), QString() }, {}, kReplyLimit,
        kBindLimit, [self = QPointer<GlobalShortcutsSession>(this)](PortalAnswer answer) {
            if (!self)
                return;
            if (!answer.granted)
                return self->fail(answer.failure);
            // A granted answer may still leave the shortcut out, which counts as a failure because
            // no step follows.
            if (!self->reportFrom(answer.results))
                self->fail("BindShortcuts: the desktop did not bind the shortcut");
        });
}

bool GlobalShortcutsSession::reportFrom(const QVariantMap& results)
{
    // A missing list and a list without our id both give false, which sends the callers on to
    // their next step. An entry without keys gives true: the desktop knows the shortcut, and
    // asking again would not help.
    const QVariant value = results.value(QStringLiteral("shortcuts"));
    if (!value.isValid())
        return false;
    const QString id = QString::fromStdString(m_shortcut.id);
    // A list from the bus is still packed in a QDBusArgument; qdbus_cast unpacks it with
    // operator>> above.
    for (const PortalShortcut& shortcut : qdbus_cast<QList<PortalShortcut>>(value)) {
        if (shortcut.id != id)
            continue;
        const std::string trigger
            = shortcut.properties.value(QStringLiteral("trigger_description")).toString().toStdString();
        // Listed without keys: the desktop bound none (another shortcut may hold them).
        if (m_handlers.bound)
            m_handlers.bound(trigger, trigger.empty() ? "the desktop bound no keys to the shortcut" : std::string());
        return true;
    }
    return false;
}

bool GlobalShortcutsSession::isOurs(const QDBusMessage& signal) const
{
    // value() gives an invalid QVariant past the end of the list, so a signal with too few
    // arguments is compared as empty values and not read out of range.
    const QList<QVariant> arguments = signal.arguments();
    return arguments.value(0).value<QDBusObjectPath>().path() == m_handle
        && arguments.value(1).toString() == QString::fromStdString(m_shortcut.id);
}

void GlobalShortcutsSession::activated(const QDBusMessage& signal)
{
    if (isOurs(signal) && m_handlers.activated)
        m_handlers.activated();
}

void GlobalShortcutsSession::deactivated(const QDBusMessage& signal)
{
    if (isOurs(signal) && m_handlers.deactivated)
        m_handlers.deactivated();
}

void GlobalShortcutsSession::shortcutsChanged(const QDBusMessage& signal)
{
    const QList<QVariant> arguments = signal.arguments();
    if (arguments.value(0).value<QDBusObjectPath>().path() != m_handle)
        return;
    // Wrapped in a map shaped like the portal's answers, so that one reader serves both.
    reportFrom({ { QStringLiteral("shortcuts"), arguments.value(1) } });
}

void GlobalShortcutsSession::closed(const QDBusMessage&)
{
    // Must come before the handle is cleared, since the path is needed to undo the Closed
    // connection.
    listen(false);
    m_handle.clear();
    fail("the desktop closed the shortcuts session");
}

void GlobalShortcutsSession::fail(const std::string& failure)
{
    // An empty trigger with a reason stands for failure. After giveUp() the handler is empty and
    // nothing is said.
    if (m_handlers.bound)
        m_handlers.bound({}, failure);
}

void GlobalShortcutsSession::listen(bool on)
{
    // A disconnect takes effect only with the same path, interface, name and slot as the connect,
    // so both are made from one list.
    const auto change = [this, on](const QString& path, const char* interface, const char* name, const char* slot) {
        if (on)
            m_bus.connect(PortalCall::kService, path, interface, QString::fromLatin1(name), this, slot);
        else
            m_bus.disconnect(PortalCall::kService, path, interface, QString::fromLatin1(name), this, slot);
    };
    const QString portal = QString::fromLatin1(PortalCall::kObject);
    change(portal, kGlobalShortcuts, "Activated", SLOT(activated(QDBusMessage)));
    change(portal, kGlobalShortcuts, "Deactivated", SLOT(deactivated(QDBusMessage)));
    change(portal, kGlobalShortcuts, "ShortcutsChanged", SLOT(shortcutsChanged(QDBusMessage)));
    // This signal comes from the session's own path and needs no check of whose it is. The three
    // above come from the portal's shared object, so their slots compare the session's handle.
    change(m_handle, kSessionInterface, "Closed", SLOT(closed(QDBusMessage)));
}

} // namespace talqo
