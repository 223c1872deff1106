#pragma once

#include <chrono>

namespace talqo::PortalProbe {

// The interface version of the session's RemoteDesktop portal where it
// offers a keyboard; 0 where there is none or it does not answer within
// limit. Holds the caller that long at most, so it runs once at start-up,
// after the QCoreApplication exists and before the event loop.
unsigned remoteDesktopKeyboard(std::chrono::milliseconds limit);

} // namespace talqo::PortalProbe
