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

private:
    std::optional<std::string> m_text;
    bool m_image = false;
};

} // namespace talqo
