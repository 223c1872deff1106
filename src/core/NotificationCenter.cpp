#include "core/NotificationCenter.h"

#include "platform/Installed.h"
#include "platform/MainLoop.h"

#include <vector>

namespace talqo {

NotificationCenter& NotificationCenter::shared()
{
    static NotificationCenter center;
    return center;
}

ObserverId NotificationCenter::addObserver(std::string_view name, std::function<void()> handler)
{
    std::lock_guard lock(m_mutex);
    const ObserverId id = m_nextId++;
    m_observers.emplace(id, Observer { std::string(name), std::move(handler) });
    return id;
}

void NotificationCenter::removeObserver(ObserverId id)
{
    std::lock_guard lock(m_mutex);
    m_observers.erase(id);
}

void NotificationCenter::post(std::string_view name)
{
    installed<MainLoop>().post([this, name = std::string(name)] { deliver(name); });
}

void NotificationCenter::deliver(const std::string& name)
{
    std::vector<ObserverId> ids;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [id, observer] : m_observers) {
            if (observer.name == name)
                ids.push_back(id);
        }
    }
    // Handlers run unlocked, so they may add or remove observers; one removed
    // by an earlier handler is skipped.
    for (const ObserverId id : ids) {
        std::function<void()> handler;
        {
            std::lock_guard lock(m_mutex);
            const auto it = m_observers.find(id);
            if (it == m_observers.end())
                continue;
            handler = it->second.handler;
        }
        handler();
    }
}

} // namespace talqo
