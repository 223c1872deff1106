#include "platform/linux/portal/PortalHotKeyRegistrar.h"

#include "platform/linux/portal/ShortcutTrigger.h"

#include <QCoreApplication>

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

HotKeyRegistration PortalHotKeyRegistrar::registerHotKey(std::uint32_t keysym, std::uint32_t modifiers)
{
    const std::optional<std::string> trigger = ShortcutTrigger::of(keysym, modifiers);
    if (!trigger)
        return HotKeyRegistration { kUnknownKey, std::nullopt };
    m_bound.clear();
    // One registration at a time: a new one replaces the last.
    retire();
    // The desktop lists the shortcut by this description in its settings.
    GlobalShortcutsSession::Shortcut shortcut { shortcutId(*trigger),
        QCoreApplication::translate("PortalHotKeyRegistrar", "Diktovkani boshlash yoki to'xtatish").toStdString(),
        *trigger };
    if (m_leaving)
        m_next = std::move(shortcut);
    else
        open(std::move(shortcut));
    m_ref = m_nextRef++;
    return HotKeyRegistration { 0, m_ref };
}

void PortalHotKeyRegistrar::open(GlobalShortcutsSession::Shortcut shortcut)
{
    m_session = std::make_unique<GlobalShortcutsSession>(m_bus, std::move(shortcut),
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
}

int PortalHotKeyRegistrar::unregisterHotKey(HotKeyRef ref)
{
    if (ref != m_ref || (!m_session && !m_next))
        return kUnknownRef;
    m_bound.clear();
    retire();
    return 0;
}

void PortalHotKeyRegistrar::retire()
{
    m_next.reset();
    if (!m_session)
        return;
    if (!m_session->isOpening()) {
        // Closing the session gives the keys back to the focused window.
        m_session.reset();
        return;
    }
    m_leaving = std::move(m_session);
    m_leaving->giveUp([this] { leavingClosed(); });
}

void PortalHotKeyRegistrar::leavingClosed()
{
    // Runs inside the session's own answer: it goes once that has returned.
    m_leaving.release()->deleteLater();
    if (m_next) {
        GlobalShortcutsSession::Shortcut next = std::move(*m_next);
        m_next.reset();
        open(std::move(next));
    }
}

void PortalHotKeyRegistrar::bound(const std::string& trigger, const std::string& failure)
{
    m_bound = failure.empty() ? trigger : std::string();
    if (m_onBinding)
        m_onBinding(failure);
}

} // namespace talqo
