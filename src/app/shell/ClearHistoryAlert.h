#pragma once

class QWidget;

namespace talqo::ClearHistoryAlert {

// Asks modally whether to clear the history: true for "Tozalash", false for
// "Bekor qilish" (the default) or Escape.
bool ask(QWidget* parent);

} // namespace talqo::ClearHistoryAlert
