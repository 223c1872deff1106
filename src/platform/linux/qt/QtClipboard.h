#pragma once

#include "platform/Clipboard.h"

namespace talqo {

// The CLIPBOARD selection through QClipboard. While the application owns
// it, the application serves its content. Needs a QGuiApplication.
class QtClipboard final : public Clipboard {
public:
    void readText(TextRead read) override;
    // What readText() tells, at once.
    std::optional<std::string> text() const;
    void clear() override;
    void setText(std::string_view text) override;
};

} // namespace talqo
