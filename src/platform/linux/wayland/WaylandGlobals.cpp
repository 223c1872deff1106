#include "platform/linux/wayland/WaylandGlobals.h"

#include <poll.h>
#include <wayland-client.h>

#include <memory>

namespace talqo::WaylandGlobals {
namespace {

struct Listing {
    std::set<std::string> names;
    bool done = false;
};

void announced(void* data, wl_registry*, uint32_t, const char* interface, uint32_t)
{
    static_cast<Listing*>(data)->names.insert(interface);
}

void removed(void*, wl_registry*, uint32_t) { }

void synced(void* data, wl_callback*, uint32_t)
{
    static_cast<Listing*>(data)->done = true;
}

const wl_registry_listener kRegistryListener { announced, removed };
const wl_callback_listener kSyncListener { synced };

struct DisplayCloser {
    void operator()(wl_display* display) const { wl_display_disconnect(display); }
};

// One read of the compositor's events, waiting at most until deadline;
// false when it did not answer in time or the connection broke.
bool readEvents(wl_display* display, std::chrono::steady_clock::time_point deadline)
{
    while (wl_display_prepare_read(display) != 0) {
        if (wl_display_dispatch_pending(display) < 0)
            return false;
    }
    wl_display_flush(display);
    const auto left
        = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd watched { wl_display_get_fd(display), POLLIN, 0 };
    if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
        wl_display_cancel_read(display);
        return false;
    }
    return wl_display_read_events(display) == 0 && wl_display_dispatch_pending(display) >= 0;
}

} // namespace

std::optional<std::set<std::string>> list(std::chrono::milliseconds limit)
{
    const std::unique_ptr<wl_display, DisplayCloser> display(wl_display_connect(nullptr));
    if (!display)
        return std::nullopt;
    Listing listing;
    wl_registry* registry = wl_display_get_registry(display.get());
    wl_registry_add_listener(registry, &kRegistryListener, &listing);
    wl_callback* sync = wl_display_sync(display.get());
    wl_callback_add_listener(sync, &kSyncListener, &listing);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool answered = true;
    while (!listing.done && answered)
        answered = readEvents(display.get(), deadline);
    wl_callback_destroy(sync);
    wl_registry_destroy(registry);
    if (!listing.done)
        return std::nullopt;
    return listing.names;
}

} // namespace talqo::WaylandGlobals
