#pragma once

class QWidget;

namespace talqo::SettingsRefusalAlert {

// Tells the user modally that launch at login could not be changed and
// where to do it by hand; returns when the user dismisses it.
void show(QWidget* parent);

} // namespace talqo::SettingsRefusalAlert
