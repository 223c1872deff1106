#pragma once

#include <QObject>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace talqo {

// How a helper program's run ended.
struct ToolOutcome {
    // Started, and exited by itself with status 0 within its time.
    bool ok = false;
    std::string output;
    // Why not, for the log: "wtype: not installed", "wl-paste: exit status 1 (…)".
    std::string failure;
};

// One run of a helper program (wtype, wl-copy …): found on PATH, started
// with fixed arguments and no shell, fed input on its standard input, killed
// when it overruns limit. done runs once on the main loop; destroying the
// run first kills the program and drops done.
class ToolRun final : public QObject {
public:
    using Done = std::function<void(const ToolOutcome&)>;

    ToolRun(const std::string& program, const std::vector<std::string>& arguments, const std::string& input,
        std::chrono::milliseconds limit, Done done);
    ~ToolRun() override;

    // The same run with the main thread held until it ends, for the
    // quick exchanges whose answer the caller needs at once.
    static ToolOutcome wait(const std::string& program, const std::vector<std::string>& arguments,
        const std::string& input, std::chrono::milliseconds limit);

    // Whether program is on PATH.
    static bool isInstalled(const std::string& program);

private:
    void finish(ToolOutcome outcome);

    std::string m_program;
    QProcess m_process;
    QTimer m_limit;
    Done m_done;
};

} // namespace talqo
