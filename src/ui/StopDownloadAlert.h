#pragma once

class QWidget;

namespace talqo::StopDownloadAlert {

// Asks modally whether to stop the running download: true for "To'xtatish",
// false for "Davom ettirish" (the default) or Escape.
bool ask(QWidget* parent);

} // namespace talqo::StopDownloadAlert
