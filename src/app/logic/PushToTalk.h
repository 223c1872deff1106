#pragma once

// "dictation.pushToTalk": holding the hotkey records and releasing it stops;
// off when missing.
namespace talqo::PushToTalk {

bool enabled();
void setEnabled(bool on);

} // namespace talqo::PushToTalk
