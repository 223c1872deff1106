#pragma once

#include "platform/Clipboard.h"
#include "platform/linux/wayland/ToolRun.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace talqo {

// The Wayland clipboard through wl-copy and wl-paste, for compositors that
// let a client without focus set it. The programs run one at a time in the
// order of the calls, each with a time limit, while the main loop goes on. A
// change that fails is written to the system log and leaves the clipboard as
// it was.
class WlClipboard final : public Clipboard {
public:
    void readText(TextRead read) override;
    void clear() override;
    void setText(std::string_view text) override;

private:
    struct Call {
        bool clears = false;
        std::string program;
        std::vector<std::string> arguments;
        std::string input;
        ToolRun::Done done;
    };

    void add(Call call);
    void runNext();
    void ended(const ToolOutcome& outcome);

    std::deque<Call> m_calls;
    // The calls made while an answer is delivered, which go first.
    std::deque<Call> m_callsFromAnswer;
    bool m_answering = false;
    std::unique_ptr<ToolRun> m_running;
    ToolRun::Done m_runningDone;
};

} // namespace talqo
