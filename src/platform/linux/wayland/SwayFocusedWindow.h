#pragma once

#include "platform/SyntheticInput.h"

#include <QByteArray>
#include <QLocalSocket>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace talqo {

// One question to sway (or any compositor speaking the i3 IPC) on socketPath:
// the class of the focused window, a Wayland window's app_id or an XWayland
// window's WM_CLASS. found runs once on the main loop, after the constructor
// has returned; absent when the compositor cannot be asked, does not answer
// within limit, or no window has the focus. Destroying the question first
// drops found.
class SwayFocusedWindow final : public QObject {
public:
    using Found = std::function<void(std::optional<WindowClass>)>;

    SwayFocusedWindow(const std::string& socketPath, std::chrono::milliseconds limit, Found found);

    // What a reply to GET_TREE says, for the tests.
    static std::optional<WindowClass> fromTree(const std::string& json);

private:
    void ask(const QString& socketPath);
    void readReply();
    void finish(std::optional<WindowClass> window);

    QLocalSocket m_socket;
    QTimer m_limit;
    QByteArray m_reply;
    Found m_found;
};

} // namespace talqo
