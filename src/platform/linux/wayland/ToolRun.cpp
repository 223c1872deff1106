/*
 * Runs another program, feeds it input and reports its output or the reason it failed. A ToolRun
 * object does this on the event loop: the program's end, a failed start and the timeout all go to
 * finish(), and the first to arrive decides the outcome. wait() does the same while blocking the
 * caller, with the same helpers, so both give the same messages.
 */
#include "platform/linux/wayland/ToolRun.h"

#include <QStandardPaths>

namespace talqo {
namespace {

QStringList toQt(const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list.append(QString::fromStdString(argument));
    return list;
}

// The first line of what the program said, enough for the log.
std::string firstLine(const QByteArray& text)
{
    // Trimming first keeps leading blank lines from being taken as the first line; the cut at 200
    // counts bytes.
    const QByteArray trimmed = text.trimmed();
    const qsizetype end = trimmed.indexOf('\n');
    return (end < 0 ? trimmed : trimmed.left(end)).left(200).toStdString();
}

QString locate(const std::string& program)
{
    return QStandardPaths::findExecutable(QString::fromStdString(program));
}

std::string notInstalled(const std::string& program)
{
    return program + ": not installed";
}

std::string timedOut(const std::string& program, std::chrono::milliseconds limit)
{
    return program + ": no answer within " + std::to_string(limit.count()) + " ms, stopped";
}

// How a program that has exited did.
ToolOutcome ended(const std::string& program, QProcess& process)
{
    // Checked before the exit code, which means something only after a normal exit.
    if (process.exitStatus() != QProcess::NormalExit)
        return ToolOutcome { false, {}, program + ": stopped by a signal" };
    if (process.exitCode() != 0) {
        return ToolOutcome { false, {},
            program + ": exit status " + std::to_string(process.exitCode()) + " ("
                + firstLine(process.readAllStandardError()) + ")" };
    }
    return ToolOutcome { true, process.readAllStandardOutput().toStdString(), {} };
}

void feed(QProcess& process, const std::string& input)
{
    if (!input.empty())
        process.write(input.data(), static_cast<qint64>(input.size()));
    // Closing tells a program that reads its standard input to the end that no more will come;
    // without it such a program would run into the limit. Data already written is still delivered.
    process.closeWriteChannel();
}

} // namespace

ToolRun::ToolRun(const std::string& program, const std::vector<std::string>& arguments, const std::string& input,
    std::chrono::milliseconds limit, Done done)
    : m_program(program)
    , m_done(std::move(done))
{
    const QString path = locate(program);
    if (path.isEmpty()) {
        // Queued, so that done never runs inside the constructor.
        QTimer::singleShot(0, this, [this] { finish(ToolOutcome { false, {}, notInstalled(m_program) }); });
        return;
    }
    connect(&m_process, &QProcess::finished, this, [this] { finish(ended(m_program, m_process)); });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A failed start emits no finished(), so it is reported here; a crash does emit it and is
        // left to ended().
        if (error == QProcess::FailedToStart)
            finish(ToolOutcome { false, {}, m_program + ": " + m_process.errorString().toStdString() });
    });
    m_limit.setSingleShot(true);
    connect(&m_limit, &QTimer::timeout, this, [this, limit] {
        // The finished() that follows the kill finds m_done empty, so the timeout stays the
        // reported outcome.
        m_process.kill();
        finish(ToolOutcome { false, {}, timedOut(m_program, limit) });
    });
    m_limit.start(limit);
    m_process.start(path, toQt(arguments));
    feed(m_process, input);
}

ToolRun::~ToolRun()
{
    // Destroying the run drops its answer. The signals are cut before the kill, so that waiting
    // for the process cannot call into an object being destroyed.
    m_done = nullptr;
    m_process.disconnect(this);
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(1000);
    }
}

ToolOutcome ToolRun::wait(const std::string& program, const std::vector<std::string>& arguments,
    const std::string& input, std::chrono::milliseconds limit)
{
    const QString path = locate(program);
    if (path.isEmpty())
        return ToolOutcome { false, {}, notInstalled(program) };
    QProcess process;
    process.start(path, toQt(arguments));
    // The limit applies to the start and again to the run: with 500 ms the call may block for
    // about 1000, plus up to a second after a kill.
    if (!process.waitForStarted(static_cast<int>(limit.count())))
        return ToolOutcome { false, {}, program + ": " + process.errorString().toStdString() };
    feed(process, input);
    if (!process.waitForFinished(static_cast<int>(limit.count()))) {
        process.kill();
        process.waitForFinished(1000);
        return ToolOutcome { false, {}, timedOut(program, limit) };
    }
    return ended(program, process);
}

bool ToolRun::isInstalled(const std::string& program)
{
    return !locate(program).isEmpty();
}

void ToolRun::finish(ToolOutcome outcome)
{
    m_limit.stop();
    // Taken out of the member before it is called, which makes each later finish() do nothing but
    // stop the timer.
    if (Done done = std::exchange(m_done, nullptr))
        done(outcome);
}

} // namespace talqo
