#pragma once

struct _XDisplay;

namespace talqo {

// Catches the X errors of one display for its lifetime instead of letting
// Xlib's default handler end the process; restores the previous handler.
// Main thread only (the handler is process-wide).
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(_XDisplay* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits for the server to process every request so far, then returns
    // the first error code caught (0 when none).
    int sync();
};

} // namespace talqo
