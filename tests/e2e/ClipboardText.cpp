// Prints the CLIPBOARD selection's plain text of the X display, for the
// end-to-end test.
#include <QApplication>
#include <QClipboard>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    std::printf("%s", QGuiApplication::clipboard()->text(QClipboard::Clipboard).toUtf8().constData());
    return 0;
}
