#pragma once

namespace talqo::Prefs {

// "text.spokenCommands": whether punctuation and layout said aloud
// ("vergul", "yangi qator") become marks in dictation; off when missing.
bool spokenCommands();
void setSpokenCommands(bool on);
// "insert.spaceAfterText": whether each dictated take ends with a space, so
// that the next one does not stick to it; off when missing.
bool spaceAfterText();
void setSpaceAfterText(bool on);

} // namespace talqo::Prefs
