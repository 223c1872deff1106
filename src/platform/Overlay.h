#pragma once

#include <string>

namespace talqo {

// The floating status panel: never takes the focus, never hides by itself
// (callers schedule hide()). Each instance owns its own panel, so dictation
// and file transcription do not replace each other's messages. Main thread only.
class Overlay {
public:
    Overlay() = default;
    virtual ~Overlay() = default;
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // The message card: a red dot while recording, a writing hand otherwise.
    virtual void show(const std::string& text, bool recording) = 0;
    // The progress card of a file; progress is a fraction from 0 to 1.
    virtual void showProgress(const std::string& fileName, double progress, const std::string& status) = 0;
    // The result card, sized to the text.
    virtual void showResult(const std::string& text) = 0;
    // Takes the panel off the screen; nothing happens before the first show.
    virtual void hide() = 0;
};

} // namespace talqo
