#include "ui/WelcomeSoundSettings.h"

#include "platform/Environment.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string_view>
#include <vector>

namespace talqo::WelcomeSoundSettings {
namespace {

struct Program {
    // A word of XDG_CURRENT_DESKTOP naming the desktop the program belongs to; empty for any desktop.
    std::string_view desktop;
    QString name;
    QStringList arguments;
};

// Fixed programs and arguments, started without a shell.
std::vector<Program> candidates()
{
    return {
        { "GNOME", QStringLiteral("gnome-control-center"), { QStringLiteral("sound") } },
        { "KDE", QStringLiteral("systemsettings"), { QStringLiteral("kcm_pulseaudio") } },
        { "XFCE", QStringLiteral("pavucontrol"), {} },
        { "", QStringLiteral("pavucontrol"), {} },
        { "", QStringLiteral("gnome-control-center"), { QStringLiteral("sound") } },
        { "", QStringLiteral("systemsettings"), { QStringLiteral("kcm_pulseaudio") } },
    };
}

bool onDesktop(std::string_view desktop)
{
    // A colon-separated list such as "ubuntu:GNOME".
    const QStringList names = QString::fromStdString(Environment::value("XDG_CURRENT_DESKTOP")).split(QLatin1Char(':'));
    return std::any_of(names.begin(), names.end(), [desktop](const QString& name) {
        return name.compare(QLatin1String(desktop.data(), static_cast<qsizetype>(desktop.size())), Qt::CaseInsensitive)
            == 0;
    });
}

} // namespace

bool open()
{
    for (const Program& program : candidates()) {
        if (!program.desktop.empty() && !onDesktop(program.desktop))
            continue;
        const QString path = QStandardPaths::findExecutable(program.name);
        if (!path.isEmpty() && QProcess::startDetached(path, program.arguments))
            return true;
    }
    return false;
}

} // namespace talqo::WelcomeSoundSettings
