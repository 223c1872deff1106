#include "platform/fake/FakeHotKeyRegistrar.h"

#include <cstdio>

namespace talqo {
namespace {

// X's BadAccess, what a grab held by another client reports.
constexpr int kHeldElsewhereStatus = 10;

} // namespace

void FakeHotKeyRegistrar::record(const std::string& call)
{
    if (!m_calls.empty())
        m_calls += ' ';
    m_calls += call;
}

int FakeHotKeyRegistrar::installHandler(std::function<void()> onPress)
{
    record("install");
    m_handlers.push_back(std::move(onPress));
    return installStatus;
}

HotKeyRegistration FakeHotKeyRegistrar::registerHotKey(std::uint32_t keysym, std::uint32_t modifiers)
{
    char keys[40];
    std::snprintf(keys, sizeof keys, "0x%x,0x%x", keysym, modifiers);
    const Combination combination { keysym, modifiers };
    bool held = heldElsewhere.count(combination) > 0;
    for (const auto& [ref, registered] : m_registered)
        held = held || registered == combination;
    const int status = held ? kHeldElsewhereStatus : 0;
    record(std::string("register(") + keys + ")=" + std::to_string(status));
    if (held)
        return HotKeyRegistration { status, std::nullopt };
    const HotKeyRef ref = m_nextRef++;
    m_registered.emplace(ref, combination);
    return HotKeyRegistration { 0, ref };
}

int FakeHotKeyRegistrar::unregisterHotKey(HotKeyRef ref)
{
    record("unregister(#" + std::to_string(ref) + ")");
    return m_registered.erase(ref) ? 0 : 2;
}

bool FakeHotKeyRegistrar::press()
{
    if (m_registered.empty())
        return false;
    for (const auto& handler : m_handlers)
        handler();
    return true;
}

int FakeHotKeyRegistrar::installReleaseHandler(std::function<void()> onRelease)
{
    m_onRelease = std::move(onRelease);
    return 0;
}

int FakeHotKeyRegistrar::grabCancelKey(std::function<void()> onPress)
{
    record("grabEscape");
    m_onCancel = std::move(onPress);
    return 0;
}

void FakeHotKeyRegistrar::releaseCancelKey()
{
    if (!m_onCancel)
        return;
    record("releaseEscape");
    m_onCancel = nullptr;
}

bool FakeHotKeyRegistrar::pressEscape()
{
    if (!m_onCancel)
        return false;
    const std::function<void()> onCancel = m_onCancel;
    onCancel();
    return true;
}

bool FakeHotKeyRegistrar::release()
{
    if (m_registered.empty() || !m_onRelease)
        return false;
    m_onRelease();
    return true;
}

} // namespace talqo
