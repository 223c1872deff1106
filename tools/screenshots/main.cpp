// Takes a picture of every window and overlay card into a folder:
//   talqo_screenshots OUTPUT_FOLDER [NAME_PART]
// Run it on an X server with a compositor (run.sh) so that the overlay's
// translucency shows; with a NAME_PART only the scenes whose name holds it.

#include "Backdrop.h"
#include "Scene.h"
#include "Stage.h"
#include "app/shell/Translations.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Lets the windows paint and the compositor put them on the screen.
void settle()
{
    QEventLoop loop;
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // In the language the environment names (LANGUAGE=ru …), to see the longest texts.
    talqo::Translations translations(talqo::LanguageChoice::fromEnvironment([](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    }));
    translations.installForLogic();
    translations.installInto(application);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [NAME_PART]\n", argv[0]);
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!output.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }

    talqo::screenshots::Backdrop backdrop;
    backdrop.show();
    talqo::screenshots::Stage stage;
    int failures = 0;
    for (const auto& scene : talqo::screenshots::scenes()) {
        const QString name = QString::fromLatin1(scene.name);
        if (!only.isEmpty() && !name.contains(only))
            continue;
        QWidget* window = scene.show(stage);
        settle();
        // Room around the card for the compositor's shadow.
        const QPixmap picture = scene.fromScreen ? window->screen()->grabWindow(
                                    0, window->x() - 24, window->y() - 24, window->width() + 48, window->height() + 48)
                                                 : window->grab();
        const QString file = output.filePath(name + QStringLiteral(".png"));
        if (picture.save(file)) {
            std::printf("%s\n", qPrintable(file));
        } else {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            ++failures;
        }
        window->hide();
    }
    return failures == 0 ? 0 : 1;
}
