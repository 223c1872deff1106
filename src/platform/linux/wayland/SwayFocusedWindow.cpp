/*
 * Asks a compositor once, over its i3 IPC socket, which window has the focus. The constructor
 * starts the time limit and queues ask(), which connects; the request goes out once connected,
 * readReply() collects bytes until the message is whole, and fromTree() finds the window in it.
 * Success, bad replies, socket errors and the timeout all end in finish(), which lets the callback
 * run at most once.
 */
#include "platform/linux/wayland/SwayFocusedWindow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstring>

namespace talqo {
namespace {

constexpr char kMagic[] = "i3-ipc";
// The terminating zero is not part of the message: 7 - 1 gives 6 bytes, and the header is 6 + 2 *
// 4 = 14.
constexpr std::size_t kMagicSize = sizeof(kMagic) - 1;
constexpr std::size_t kHeaderSize = kMagicSize + 2 * sizeof(std::uint32_t);
constexpr std::uint32_t kGetTree = 4;
// A tree is a few kilobytes per window; a reply far beyond is not one.
constexpr std::uint32_t kLargestReply = 64u << 20;

QByteArray request(std::uint32_t type)
{
    QByteArray message(kMagic, kMagicSize);
    // Payload length, then message type, in the machine's own byte order as the protocol has it;
    // the tree request carries no payload.
    const std::uint32_t header[2] = { 0, type };
    message.append(reinterpret_cast<const char*>(header), sizeof(header));
    return message;
}

// Searches depth first, the node itself before its children and tiled children before floating
// ones.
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

SwayFocusedWindow::SwayFocusedWindow(const std::string& socketPath, std::chrono::milliseconds limit, Found found)
    : m_found(std::move(found))
{
    m_limit.setSingleShot(true);
    connect(&m_limit, &QTimer::timeout, this, [this] { finish(std::nullopt); });
    // Started here, the limit covers connecting as well as the whole reply.
    m_limit.start(limit);
    // Started from the loop, so that not even a socket that fails at once
    // answers before the constructor has returned.
    QTimer::singleShot(0, this, [this, path = QString::fromStdString(socketPath)] { ask(path); });
}

void SwayFocusedWindow::ask(const QString& socketPath)
{
    if (socketPath.isEmpty())
        return finish(std::nullopt);
    connect(&m_socket, &QLocalSocket::connected, this, [this] { m_socket.write(request(kGetTree)); });
    connect(&m_socket, &QLocalSocket::readyRead, this, [this] { readReply(); });
    connect(&m_socket, &QLocalSocket::errorOccurred, this, [this] { finish(std::nullopt); });
    m_socket.connectToServer(socketPath);
}

void SwayFocusedWindow::readReply()
{
    // A reply may arrive in pieces, so each call appends and checks again whether enough is there.
    m_reply += m_socket.readAll();
    if (m_reply.size() < static_cast<qsizetype>(kHeaderSize))
        return;
    std::uint32_t fields[2];
    // The two numbers start at offset 6, which is not aligned for a 32-bit read, hence the copy.
    std::memcpy(fields, m_reply.constData() + kMagicSize, sizeof(fields));
    // Checked as soon as the header is in, so that a wrong or oversized length is not waited for.
    if (!m_reply.startsWith(kMagic) || fields[1] != kGetTree || fields[0] > kLargestReply)
        return finish(std::nullopt);
    // A payload of 100 bytes ends at 114; until then the next readyRead is awaited.
    const qsizetype end = static_cast<qsizetype>(kHeaderSize + fields[0]);
    if (m_reply.size() >= end)
        finish(fromTree(m_reply.mid(static_cast<qsizetype>(kHeaderSize), fields[0]).toStdString()));
}

void SwayFocusedWindow::finish(std::optional<WindowClass> window)
{
    m_limit.stop();
    // Disconnected before the abort, so that closing the socket cannot call back into finish().
    m_socket.disconnect(this);
    m_socket.abort();
    // m_found is emptied before the call, so a second finish() finds nothing to run, and no member
    // is touched after it.
    if (Found found = std::exchange(m_found, nullptr))
        found(std::move(window));
}

std::optional<WindowClass> SwayFocusedWindow::fromTree(const std::string& json)
{
    // Text that is not JSON gives an empty object, hence no focused node and no window.
    const QJsonDocument tree = QJsonDocument::fromJson(QByteArray::fromStdString(json));
    const std::optional<QJsonObject> node = focusedNode(tree.object());
    if (!node)
        return std::nullopt;
    // Anything but a string reads as empty here, so a null app_id leads on to the X11 properties.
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

} // namespace talqo
