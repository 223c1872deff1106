#pragma once

struct _XDisplay;

namespace talqo {

// Catches the X errors of one display for its lifetime instead of letting
// Xlib's default handler end the process. Traps nest: an error goes to the
// newest live trap of its display, errors of other displays to the handler
// that was there before the first trap. Main thread only (the handler is
// process-wide).
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(_XDisplay* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits for the server to process every request so far, then returns
    // the first error code this trap caught (0 when none).
    int sync();

private:
    friend struct X11ErrorTrapAccess;

    _XDisplay* m_display;
    int m_firstError = 0;
};

} // namespace talqo
