#pragma once

#include "platform/Clipboard.h"
#include "platform/HotKeyRegistrar.h"
#include "platform/InputTrust.h"
#include "platform/SessionPlan.h"
#include "platform/SyntheticInput.h"

#include <memory>

namespace talqo {

class RemoteDesktopSession;
class X11Connection;

// The implementations of the ports that differ between sessions, as plan
// chose them; x11 must outlive them.
struct SessionPorts {
    // The portal's session, where keys go through it; the ports below use it.
    std::shared_ptr<RemoteDesktopSession> remoteDesktop;
    std::unique_ptr<InputTrust> inputTrust;
    std::unique_ptr<SyntheticInput> syntheticInput;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<HotKeyRegistrar> hotKeyRegistrar;

    static SessionPorts forPlan(const SessionPlan& plan, X11Connection& x11);
};

} // namespace talqo
