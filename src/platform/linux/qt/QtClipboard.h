#pragma once

#include "platform/Clipboard.h"

#include <memory>

namespace talqo {

// The CLIPBOARD selection through QClipboard. While the application owns
// it, the application serves its content, and counts the times it serves
// another application. Needs a QGuiApplication.
class QtClipboard final : public Clipboard {
public:
    QtClipboard();

    void readText(TextRead read) override;
    // What readText() tells, at once.
    std::optional<std::string> text() const;
    void clear() override;
    void setText(std::string_view text) override;
    std::optional<std::size_t> timesTaken() const override;

    // Shared with the texts handed to Qt, which may outlive this object.
    struct Reads {
        std::size_t taken = 0;
        bool ownRead = false;
    };

private:
    std::shared_ptr<Reads> m_reads;
};

} // namespace talqo
