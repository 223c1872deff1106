#pragma once

#include <chrono>
#include <memory>

struct wl_display;

namespace talqo::WaylandRead {

// Disconnects a display connection when its owner goes.
struct DisplayCloser {
    void operator()(wl_display* display) const;
};
using Display = std::unique_ptr<wl_display, DisplayCloser>;

// One read of the compositor's events, waiting at most until deadline;
// false when it did not answer in time or the connection broke.
bool events(wl_display* display, std::chrono::steady_clock::time_point deadline);

} // namespace talqo::WaylandRead
