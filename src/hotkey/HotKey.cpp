#include "hotkey/HotKey.h"

#include "core/NotificationCenter.h"
#include "hotkey/HotKeyStore.h"
#include "platform/Installed.h"
#include "platform/SystemLog.h"

#include <string>

namespace talqo {

void HotKey::install()
{
    if (!m_installed) {
        const int status
            = installed<HotKeyRegistrar>().installHandler([] { NotificationCenter::shared().post(tovraHotkey); });
        installed<SystemLog>().write("[tovra] hotkey handler o'rnatildi: " + std::to_string(status) + " (0 = OK)");
        // Where releases are not reported, push-to-talk works as toggle mode.
        installed<HotKeyRegistrar>().installReleaseHandler(
            [] { NotificationCenter::shared().post(tovraHotkeyReleased); });
        m_installed = true;
    }
    apply(HotKeyStore::load());
}

void HotKey::apply(const HotKeyConfig& config)
{
    HotKeyRegistrar& registrar = installed<HotKeyRegistrar>();
    if (m_ref) {
        registrar.unregisterHotKey(*m_ref);
        m_ref.reset();
    }
    const HotKeyRegistration registration = registrar.registerHotKey(config.keysym, config.modifiers);
    if (registration.status == 0)
        m_ref = registration.ref;
    installed<SystemLog>().write("[tovra] hotkey ro'yxatdan o'tkazildi " + config.displayString() + ": "
        + std::to_string(registration.status) + " (0 = OK)");
}

void HotKey::suspend()
{
    if (!m_ref)
        return;
    installed<HotKeyRegistrar>().unregisterHotKey(*m_ref);
    m_ref.reset();
}

} // namespace talqo
