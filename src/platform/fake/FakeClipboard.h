#pragma once

#include "platform/Clipboard.h"

namespace talqo {

// A clipboard in memory that answers at once. putImage() stands for
// content that is not text.
class FakeClipboard final : public Clipboard {
public:
    void readText(TextRead read) override;
    void clear() override;
    void setText(std::string_view text) override;

    // What readText() would tell.
    std::optional<std::string> text() const;
    void putImage();
    bool holdsImage() const;

    // setText() leaves the clipboard as it is, as a helper program that fails.
    bool refusesText = false;

    // Counts takes, as a clipboard that serves other applications itself
    // does; otherwise timesTaken() tells nothing.
    bool countsTakes = false;
    std::optional<std::size_t> timesTaken() const override;
    // Another application reads the text (pastes it).
    void take();

private:
    std::optional<std::string> m_text;
    bool m_image = false;
    std::size_t m_taken = 0;
};

} // namespace talqo
