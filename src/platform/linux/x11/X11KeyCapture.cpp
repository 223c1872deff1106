#include "platform/linux/x11/X11KeyCapture.h"

#include "platform/MacKeyCodes.h"

namespace talqo {

std::optional<KeyEvent> X11KeyCapture::keyEvent(const CapturedKey& key) const
{
    const std::optional<std::uint32_t> keyCode = MacKeyCodes::fromX11(key.nativeScanCode);
    if (!keyCode)
        return std::nullopt;
    return KeyEvent { *keyCode, key.modifierFlags, key.charactersIgnoringModifiers };
}

} // namespace talqo
