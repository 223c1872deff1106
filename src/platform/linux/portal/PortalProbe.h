#pragma once

#include <chrono>

namespace talqo::PortalProbe {

// What the session's desktop portal offers; 0 for what it does not.
struct Offer {
    // The RemoteDesktop interface version, where it offers a keyboard.
    unsigned remoteDesktopKeyboard = 0;
    unsigned globalShortcuts = 0;
};

// Asks the portal for its GlobalShortcuts and, with askRemoteDesktop, its
// RemoteDesktop. Holds the caller for limit at most in all, so it runs once at
// start-up, after the QCoreApplication exists and before the event loop.
Offer ask(bool askRemoteDesktop, std::chrono::milliseconds limit);

} // namespace talqo::PortalProbe
