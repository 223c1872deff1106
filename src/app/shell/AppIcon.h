#pragma once

#include <QIcon>

// The icon of the tray and the windows.
namespace talqo::AppIcon {

// The desktop theme's microphone ("audio-input-microphone"), else Talqo's own
// icon built into the program, so the tray never shows an empty square.
QIcon icon();
// Talqo's own icon alone.
QIcon bundled();

} // namespace talqo::AppIcon
