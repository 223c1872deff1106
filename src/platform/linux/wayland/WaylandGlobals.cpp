/*
 * Asks the compositor which globals it offers over a connection that lives only for the call.
 * list() hangs two listeners on one Listing kept on its stack, then pumps events until the sync
 * callback sets done or a read fails. The sync is requested after the registry, and the compositor
 * handles requests in order, so its reply comes behind the announcements and marks the set
 * complete.
 */
#include "platform/linux/wayland/WaylandGlobals.h"

#include "platform/linux/wayland/WaylandRead.h"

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

// Stays although it does nothing: libwayland aborts when an event arrives for a null listener
// entry.
void removed(void*, wl_registry*, uint32_t) { }

void synced(void* data, wl_callback*, uint32_t)
{
    static_cast<Listing*>(data)->done = true;
}

const wl_registry_listener kRegistryListener { announced, removed };
const wl_callback_listener kSyncListener { synced };

} // namespace

std::optional<std::set<std::string>> list(std::chrono::milliseconds limit)
{
    const WaylandRead::Display display(wl_display_connect(nullptr));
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
        answered = WaylandRead::events(display.get(), deadline);
    wl_callback_destroy(sync);
    wl_registry_destroy(registry);
    // A set cut short by a timeout is dropped, so a caller never mistakes a partial list for a
    // full one.
    if (!listing.done)
        return std::nullopt;
    return listing.names;
}

} // namespace talqo::WaylandGlobals
