#include "platform/linux/portal/PortalHotKeyRegistrar.h"

#include "platform/linux/portal/ShortcutTrigger.h"

#include <algorithm>
#include <cctype>

namespace talqo {
namespace {

// The id carries the keys: KDE keeps the keys of a known id and takes the
// preferred trigger only for a new one, so a hotkey changed in Talqo's
// settings must come as a new shortcut. Keys changed in the desktop's own
// settings stay with the id, and the id with Talqo's hotkey.
std::string shortcutId(std::string trigger)
{
    std::transform(trigger.begin(), trigger.end(), trigger.begin(),
        [](unsigned char c) { return c == '+' ? '-' : static_cast<char>(std::tolower(c)); });
    return "dictation-" + trigger;
}

} // namespace

PortalHotKeyRegistrar::PortalHotKeyRegistrar(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

PortalHotKeyRegistrar::~PortalHotKeyRegistrar() = default;

int PortalHotKeyRegistrar::installHandler(std::function<void()> onPress)
{
    m_onPress = std::move(onPress);
    return 0;
}

int PortalHotKeyRegistrar::installReleaseHandler(std::function<void()> onRelease)
{
    m_onRelease = std::move(onRelease);
    return 0;
}

HotKeyRegistration PortalHotKeyRegistrar::registerHotKey(std::uint32_t keyCode, std::uint32_t carbonModifiers)
{
    const std::optional<std::string> trigger = ShortcutTrigger::of(keyCode, carbonModifiers);
    if (!trigger)
        return HotKeyRegistration { kUnknownKey, std::nullopt };
    m_bound.clear();
    m_session = std::make_unique<GlobalShortcutsSession>(m_bus,
        GlobalShortcutsSession::Shortcut { shortcutId(*trigger), "Diktovkani boshlash yoki to'xtatish", *trigger },
        GlobalShortcutsSession::Handlers {
            .activated =
                [this] {
                    if (m_onPress)
                        m_onPress();
                },
            .deactivated =
                [this] {
                    if (m_onRelease)
                        m_onRelease();
                },
            .bound = [this](const std::string& keys, const std::string& failure) { bound(keys, failure); },
        });
    m_ref = m_nextRef++;
    return HotKeyRegistration { 0, m_ref };
}

int PortalHotKeyRegistrar::unregisterHotKey(HotKeyRef ref)
{
    if (!m_session || ref != m_ref)
        return kUnknownRef;
    // Closing the session gives the keys back to the focused window.
    m_session.reset();
    m_bound.clear();
    return 0;
}

void PortalHotKeyRegistrar::bound(const std::string& trigger, const std::string& failure)
{
    m_bound = failure.empty() ? trigger : std::string();
    if (m_onBinding)
        m_onBinding(failure);
}

} // namespace talqo
