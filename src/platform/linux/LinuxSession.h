#pragma once

#include "platform/SessionPlan.h"

namespace talqo::LinuxSession {

// Looks at the session this process runs in: the environment, the
// compositor's protocols (a Wayland round trip of a second at most) and the
// helper programs on PATH. Call before the QApplication exists.
SessionFacts facts();

} // namespace talqo::LinuxSession
