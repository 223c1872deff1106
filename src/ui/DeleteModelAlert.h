#pragma once

#include <string>

class QWidget;

namespace talqo::DeleteModelAlert {

// Asks modally whether to delete the downloaded model named title: true for
// "O'chirish", false for "Bekor qilish" (the default) or Escape.
bool ask(QWidget* parent, const std::string& title);

} // namespace talqo::DeleteModelAlert
