// A small X client for the x11 tests: one focused line edit that prints
// "ready" once it has the keyboard focus, then "text:" and its whole UTF-8
// content after every change. With --key-delay-ms N it spends N ms on every
// key press, as a window of a busy machine does.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

class SlowKeys : public QObject {
public:
    explicit SlowKeys(int delayMs)
        : m_delay(delayMs)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            std::this_thread::sleep_for(m_delay);
        return QObject::eventFilter(watched, event);
    }

private:
    std::chrono::milliseconds m_delay;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLineEdit edit;
    edit.setWindowTitle(QStringLiteral("talqo text probe"));
    edit.setGeometry(0, 0, 600, 80);
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype delayAt = arguments.indexOf(QStringLiteral("--key-delay-ms"));
    SlowKeys slowKeys(delayAt >= 0 && delayAt + 1 < arguments.size() ? arguments[delayAt + 1].toInt() : 0);
    edit.installEventFilter(&slowKeys);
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
