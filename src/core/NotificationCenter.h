#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace talqo {

using ObserverId = std::uint64_t;

// The application-wide notification centre: observers subscribe to a name,
// and each post reaches them on the main loop.
class NotificationCenter {
public:
    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The process-wide centre.
    static NotificationCenter& shared();

    // Runs handler on the main thread for every later post of name.
    ObserverId addObserver(std::string_view name, std::function<void()> handler);
    // Stops an observer; an unknown id is ignored.
    void removeObserver(ObserverId id);
    // Delivers name on the main loop to the observers it has then, in the
    // order they subscribed. Any thread.
    void post(std::string_view name);

private:
    struct Observer {
        std::string name;
        std::function<void()> handler;
    };

    void deliver(const std::string& name);

    std::mutex m_mutex;
    std::map<ObserverId, Observer> m_observers;
    ObserverId m_nextId = 1;
};

} // namespace talqo
