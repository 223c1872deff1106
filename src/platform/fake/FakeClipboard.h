#pragma once

#include "platform/Clipboard.h"

namespace talqo {

// A clipboard in memory. putImage() stands for content that is not text.
class FakeClipboard final : public Clipboard {
public:
    std::optional<std::string> text() const override;
    void clear() override;
    void setText(std::string_view text) override;

    void putImage();
    bool holdsImage() const;

private:
    std::optional<std::string> m_text;
    bool m_image = false;
};

} // namespace talqo
