#pragma once

#include "platform/HotKeyRegistrar.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace talqo {

// Records every call as "install register(0x64,0xc)=0 unregister(#1)"
// (keysym and modifiers in hex);
// press() plays a press of the registered combination.
class FakeHotKeyRegistrar final : public HotKeyRegistrar {
public:
    int installHandler(std::function<void()> onPress) override;
    HotKeyRegistration registerHotKey(std::uint32_t keysym, std::uint32_t modifiers) override;
    int unregisterHotKey(HotKeyRef ref) override;
    int installReleaseHandler(std::function<void()> onRelease) override;
    // Recorded as "grabEscape" and "releaseEscape".
    int grabCancelKey(std::function<void()> onPress) override;
    void releaseCancelKey() override;

    // Runs every installed handler, as the platform does for a press of a
    // registered combination; false when nothing is registered.
    bool press();
    // Runs the release handler, as the platform does when the held key comes up.
    bool release();
    // Runs the Escape handler while Escape is grabbed; false when it is not.
    bool pressEscape();
    bool escapeGrabbed() const { return static_cast<bool>(m_onCancel); }
    const std::string& calls() const { return m_calls; }
    int handlers() const { return static_cast<int>(m_handlers.size()); }

    // The status installHandler returns.
    int installStatus = 0;
    using Combination = std::pair<std::uint32_t, std::uint32_t>;
    // Combinations another application holds. Registering one of them, or one
    // already registered here, fails with 10.
    std::set<Combination> heldElsewhere;

private:
    void record(const std::string& call);

    std::string m_calls;
    std::vector<std::function<void()>> m_handlers;
    std::function<void()> m_onRelease;
    std::function<void()> m_onCancel;
    std::map<HotKeyRef, Combination> m_registered;
    HotKeyRef m_nextRef = 1;
};

} // namespace talqo
