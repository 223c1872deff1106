// A small X client for the x11 tests: one focused line edit that prints
// "ready" once it has the keyboard focus, then "text:" and its whole UTF-8
// content after every change.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLineEdit edit;
    edit.setWindowTitle(QStringLiteral("talqo text probe"));
    edit.setGeometry(0, 0, 600, 80);
    QObject::connect(&edit, &QLineEdit::textChanged, [](const QString& text) {
        std::printf("text:%s\n", text.toUtf8().constData());
        std::fflush(stdout);
    });
    edit.show();
    edit.activateWindow();
    edit.setFocus();

    QTimer focusCheck;
    QObject::connect(&focusCheck, &QTimer::timeout, [&] {
        if (QGuiApplication::focusWindow() && edit.hasFocus()) {
            focusCheck.stop();
            std::printf("ready\n");
            std::fflush(stdout);
        } else {
            edit.activateWindow();
        }
    });
    focusCheck.start(20);
    return QApplication::exec();
}
