#include "platform/linux/portal/PortalRequest.h"

#include "platform/linux/portal/PortalCall.h"

#include <QDBusArgument>
#include <QDBusObjectPath>

namespace talqo {
namespace {

constexpr char kRequestInterface[] = "org.freedesktop.portal.Request";

// Tokens need only be unique among this connection's requests.
QString nextToken()
{
    static unsigned counter = 0;
    return QStringLiteral("talqo%1").arg(++counter);
}

// Where the portal puts the request object: known before the call, so the
// answer cannot come before Talqo listens for it.
QString requestPath(const QDBusConnection& bus, const QString& token)
{
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + QLatin1Char('/') + token;
}

std::string refusal(uint code)
{
    // 1: the user said no or closed the dialog; 2: ended another way.
    return code == 1 ? "the user refused" : "the desktop ended the request (response " + std::to_string(code) + ")";
}

} // namespace

PortalRequest::PortalRequest(const QDBusConnection& bus, std::string method, Answered answered)
    : m_bus(bus)
    , m_method(std::move(method))
    , m_answered(std::move(answered))
{
    m_limit.setSingleShot(true);
}

void PortalRequest::send(const QDBusConnection& bus, const char* interface, const char* method, QVariantList arguments,
    QVariantMap options, std::chrono::milliseconds replyLimit, std::chrono::milliseconds answerLimit, Answered answered)
{
    auto* request = new PortalRequest(bus, method, std::move(answered));
    const QString token = nextToken();
    options.insert(QStringLiteral("handle_token"), token);
    arguments.append(options);
    request->listen(requestPath(bus, token));
    PortalCall::send(bus, PortalCall::method(interface, method, arguments), replyLimit,
        [request, answerLimit](
            const QDBusMessage& reply, const std::string& failure) { request->replied(reply, failure, answerLimit); });
}

void PortalRequest::listen(const QString& path)
{
    if (!m_path.isEmpty())
        m_bus.disconnect(PortalCall::kService, m_path, kRequestInterface, QStringLiteral("Response"), this,
            SLOT(respond(QDBusMessage)));
    m_path = path;
    m_bus.connect(
        PortalCall::kService, m_path, kRequestInterface, QStringLiteral("Response"), this, SLOT(respond(QDBusMessage)));
}

void PortalRequest::replied(
    const QDBusMessage& reply, const std::string& failure, std::chrono::milliseconds answerLimit)
{
    m_replied = true;
    // The answer came first; the reply was all that was left to wait for.
    if (m_finished)
        return deleteLater();
    if (!failure.empty())
        return finish(PortalAnswer { false, {}, m_method + ": " + failure });
    // Portals older than the handle_token convention put the request elsewhere.
    const QVariant handle = reply.arguments().value(0);
    const QString path = handle.value<QDBusObjectPath>().path();
    if (!path.isEmpty() && path != m_path)
        listen(path);
    connect(&m_limit, &QTimer::timeout, this, [this, answerLimit] {
        // The dialog may still be open: it goes, so a later answer changes nothing.
        PortalCall::send(m_bus,
            QDBusMessage::createMethodCall(PortalCall::kService, m_path, kRequestInterface, QStringLiteral("Close")),
            answerLimit, [](const QDBusMessage&, const std::string&) {});
        finish(PortalAnswer {
            false, {}, m_method + ": no answer within " + std::to_string(answerLimit.count() / 1000) + " s" });
    });
    m_limit.start(answerLimit);
}

void PortalRequest::respond(const QDBusMessage& response)
{
    if (m_finished)
        return;
    const QList<QVariant> arguments = response.arguments();
    const uint code = arguments.value(0).toUInt();
    const QVariantMap results = qdbus_cast<QVariantMap>(arguments.value(1));
    if (code != 0)
        return finish(PortalAnswer { false, {}, m_method + ": " + refusal(code) });
    finish(PortalAnswer { true, results, {} });
}

void PortalRequest::finish(PortalAnswer answer)
{
    m_finished = true;
    m_limit.stop();
    m_bus.disconnect(
        PortalCall::kService, m_path, kRequestInterface, QStringLiteral("Response"), this, SLOT(respond(QDBusMessage)));
    Answered answered = std::move(m_answered);
    if (m_replied)
        deleteLater();
    answered(std::move(answer));
}

} // namespace talqo
