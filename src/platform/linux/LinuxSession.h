#pragma once

#include "platform/SessionPlan.h"

namespace talqo::LinuxSession {

// Looks at the session this process runs in: the environment, the
// compositor's protocols (a Wayland round trip of a second at most) and the
// helper programs on PATH. Call before the QApplication exists.
SessionFacts facts();

// Adds to found what the desktop portal offers a Wayland session: a keyboard
// (where the compositor has no virtual one) and global shortcuts. Session bus
// round trips of a few seconds at most in all; call once the QApplication exists.
void askPortal(SessionFacts& found);

} // namespace talqo::LinuxSession
