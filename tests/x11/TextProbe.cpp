// A small X client for the x11 tests: one focused line edit that prints
// "ready" once it has the keyboard focus, then "text:" and its whole UTF-8
// content after every change. With --key-delay-ms N it spends N ms on every
// key press, as a window of a busy machine does. With --paste-late-ms N it
// handles the paste keys at once but asks for the clipboard N ms later, as
// GTK windows and terminals ask for it from their loop.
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

class LatePaste : public QObject {
public:
    LatePaste(QLineEdit& edit, int delayMs)
        : m_edit(edit)
        , m_delay(delayMs)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_delay > 0 && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            QTimer::singleShot(m_delay, &m_edit, &QLineEdit::paste);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit& m_edit;
    int m_delay;
};

int option(const QStringList& arguments, const QString& name)
{
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt() : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLineEdit edit;
    edit.setWindowTitle(QStringLiteral("talqo text probe"));
    edit.setGeometry(0, 0, 600, 80);
    const QStringList arguments = QCoreApplication::arguments();
    SlowKeys slowKeys(option(arguments, QStringLiteral("--key-delay-ms")));
    edit.installEventFilter(&slowKeys);
    LatePaste latePaste(edit, option(arguments, QStringLiteral("--paste-late-ms")));
    edit.installEventFilter(&latePaste);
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
