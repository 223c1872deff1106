#pragma once

#include <memory>

struct _XDisplay;

namespace talqo {

// One connection to the X server named by $DISPLAY, with the extensions
// synthetic input needs. A missing display leaves it closed, never fails.
class X11Connection {
public:
    X11Connection();
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    // The open display; null when none could be opened.
    _XDisplay* display() const { return m_display.get(); }
    bool hasXTest() const { return m_hasXTest; }
    bool hasXkb() const { return m_hasXkb; }

private:
    struct Closer {
        void operator()(_XDisplay* display) const;
    };

    std::unique_ptr<_XDisplay, Closer> m_display;
    bool m_hasXTest = false;
    bool m_hasXkb = false;
};

} // namespace talqo
