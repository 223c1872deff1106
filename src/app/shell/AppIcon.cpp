#include "app/shell/AppIcon.h"

namespace talqo::AppIcon {

QIcon icon()
{
    return QIcon::fromTheme(QStringLiteral("audio-input-microphone"), bundled());
}

QIcon bundled()
{
    return QIcon(QStringLiteral(":/talqo/talqo.svg"));
}

} // namespace talqo::AppIcon
