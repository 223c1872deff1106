#pragma once

#include "platform/SessionPlan.h"

namespace talqo::LinuxSession {

// Looks at the session this process runs in: the environment, the
// compositor's protocols (a Wayland round trip of a second at most) and the
// helper programs on PATH. Call before the QApplication exists.
SessionFacts facts();

// Adds to found whether the desktop portal offers a keyboard, where that can
// change the plan (a Wayland session without a virtual keyboard): a session
// bus round trip of a few seconds at most. Call once the QApplication exists.
void askPortal(SessionFacts& found);

} // namespace talqo::LinuxSession
