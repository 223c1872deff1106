/*
 * Waits for compositor events under a deadline, following libwayland's prepare, flush, poll and
 * read sequence. A true result says only that one read went through, so callers loop until their
 * own callback has fired.
 */
#include "platform/linux/wayland/WaylandRead.h"

#include <poll.h>
#include <wayland-client.h>

namespace talqo::WaylandRead {

void DisplayCloser::operator()(wl_display* display) const
{
    wl_display_disconnect(display);
}

bool events(wl_display* display, std::chrono::steady_clock::time_point deadline)
{
    // Preparing fails while events are still queued, so those are dispatched first.
    while (wl_display_prepare_read(display) != 0) {
        if (wl_display_dispatch_pending(display) < 0)
            return false;
    }
    wl_display_flush(display);
    const auto left
        = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd watched { wl_display_get_fd(display), POLLIN, 0 };
    // The time left is checked before polling because a negative timeout would make poll wait
    // forever.
    if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
        // A prepared read must be either read or cancelled.
        wl_display_cancel_read(display);
        return false;
    }
    return wl_display_read_events(display) == 0 && wl_display_dispatch_pending(display) >= 0;
}

} // namespace talqo::WaylandRead
