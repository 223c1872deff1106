#include "platform/linux/wayland/SwayFocusedWindow.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>

#include <cstdint>
#include <cstring>

namespace talqo::SwayFocusedWindow {
namespace {

constexpr char kMagic[] = "i3-ipc";
constexpr std::size_t kMagicSize = sizeof(kMagic) - 1;
constexpr std::size_t kHeaderSize = kMagicSize + 2 * sizeof(std::uint32_t);
constexpr std::uint32_t kGetTree = 4;
// A tree is a few kilobytes per window; a reply far beyond is not one.
constexpr std::uint32_t kLargestReply = 64u << 20;

QByteArray request(std::uint32_t type)
{
    QByteArray message(kMagic, kMagicSize);
    const std::uint32_t header[2] = { 0, type };
    message.append(reinterpret_cast<const char*>(header), sizeof(header));
    return message;
}

bool readExactly(QLocalSocket& socket, qsizetype size, QByteArray& into, const QDeadlineTimer& deadline)
{
    while (socket.bytesAvailable() < size) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return false;
    }
    into = socket.read(size);
    return true;
}

std::optional<QByteArray> treeReply(const std::string& socketPath, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath));
    if (!socket.waitForConnected(static_cast<int>(limit.count())))
        return std::nullopt;
    socket.write(request(kGetTree));
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
        return std::nullopt;
    QByteArray header;
    if (!readExactly(socket, kHeaderSize, header, deadline) || !header.startsWith(kMagic))
        return std::nullopt;
    std::uint32_t fields[2];
    std::memcpy(fields, header.constData() + kMagicSize, sizeof(fields));
    if (fields[1] != kGetTree || fields[0] > kLargestReply)
        return std::nullopt;
    QByteArray body;
    if (!readExactly(socket, fields[0], body, deadline))
        return std::nullopt;
    return body;
}

std::optional<QJsonObject> focusedNode(const QJsonObject& node)
{
    if (node.value(QStringLiteral("focused")).toBool())
        return node;
    for (const char* children : { "nodes", "floating_nodes" }) {
        for (const QJsonValue child : node.value(QLatin1String(children)).toArray()) {
            if (std::optional<QJsonObject> found = focusedNode(child.toObject()))
                return found;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<WindowClass> fromTree(const std::string& json)
{
    const QJsonDocument tree = QJsonDocument::fromJson(QByteArray::fromStdString(json));
    const std::optional<QJsonObject> node = focusedNode(tree.object());
    if (!node)
        return std::nullopt;
    const QString appId = node->value(QStringLiteral("app_id")).toString();
    if (!appId.isEmpty())
        return WindowClass { {}, appId.toStdString() };
    const QJsonObject x11 = node->value(QStringLiteral("window_properties")).toObject();
    WindowClass window { x11.value(QStringLiteral("instance")).toString().toStdString(),
        x11.value(QStringLiteral("class")).toString().toStdString() };
    // A focused output or workspace is not a window.
    if (window.instance.empty() && window.className.empty())
        return std::nullopt;
    return window;
}

std::optional<WindowClass> ask(const std::string& socketPath, std::chrono::milliseconds limit)
{
    if (socketPath.empty())
        return std::nullopt;
    const std::optional<QByteArray> reply = treeReply(socketPath, limit);
    return reply ? fromTree(reply->toStdString()) : std::nullopt;
}

} // namespace talqo::SwayFocusedWindow
