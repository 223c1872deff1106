#pragma once

#include "platform/MainLoop.h"
#include "platform/Overlay.h"

#include <string>
#include <vector>

namespace talqo {

// Writes every call, stamped with the main loop's clock relative to the
// overlay's creation, as one line:
//   "show('Matnga o'girilmoqda…', rec=0) @12.0s"
//   "progress('a.mp3', 0.25, 'Dekodlanmoqda…') @0.0s"
//   "result('salom') @3.5s"   "hide @5.0s"
class RecordingOverlay final : public Overlay {
public:
    explicit RecordingOverlay(const MainLoop& clock);

    void show(const std::string& text, bool recording) override;
    void showProgress(const std::string& fileName, double progress, const std::string& status) override;
    void showResult(const std::string& text) override;
    void hide() override;

    const std::vector<std::string>& calls() const { return m_calls; }
    // Every call, one per line.
    std::string transcript() const;
    // Whether the last call left a card on the screen.
    bool visible() const { return m_visible; }

private:
    void record(const std::string& call, bool visible);

    const MainLoop& m_clock;
    MainLoop::Clock::time_point m_start;
    std::vector<std::string> m_calls;
    bool m_visible = false;
};

} // namespace talqo
