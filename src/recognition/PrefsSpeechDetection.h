#pragma once

namespace talqo::Prefs {

// "speech.detection" in the settings store: off only when it holds false
// (or 0); on when missing or anything else. Read afresh on every call.
bool speechDetection();
void setSpeechDetection(bool on);

} // namespace talqo::Prefs
