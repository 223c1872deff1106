#pragma once

namespace talqo {

// Lets a progress fraction through only when it has grown by more than 0.05
// since the last one let through, so a long run gives fewer than twenty updates.
class ProgressThrottle {
public:
    // Starts again from fraction (the value already shown).
    void reset(double fraction = 0.0) { m_last = fraction; }
    // Whether fraction should be shown; if so it becomes the last one shown.
    bool admit(double fraction);

private:
    double m_last = 0.0;
};

} // namespace talqo
