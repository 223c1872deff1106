#include "ui/StopDownloadAlert.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace talqo::StopDownloadAlert {

bool ask(QWidget* parent)
{
    QMessageBox alert(parent);
    alert.setWindowTitle(QStringLiteral("Talqo"));
    alert.setIcon(QMessageBox::Warning);
    alert.setText(QCoreApplication::translate("StopDownloadAlert", "Yuklab olish to'xtatilsinmi?"));
    alert.setInformativeText(QCoreApplication::translate("StopDownloadAlert",
        "Modelsiz diktovka ishlamaydi. Yuklangan qism saqlanadi — keyinroq tizim "
        "trayidagi 🎙 ikonka orqali davom ettirishingiz mumkin."));
    QPushButton* keepGoing
        = alert.addButton(QCoreApplication::translate("StopDownloadAlert", "Davom ettirish"), QMessageBox::AcceptRole);
    QPushButton* stop
        = alert.addButton(QCoreApplication::translate("StopDownloadAlert", "To'xtatish"), QMessageBox::DestructiveRole);
    stop->setAccessibleName(QCoreApplication::translate("StopDownloadAlert", "Yuklab olishni to'xtatish"));
    keepGoing->setAccessibleName(QCoreApplication::translate("StopDownloadAlert", "Yuklab olishni davom ettirish"));
    alert.setDefaultButton(keepGoing);
    alert.setEscapeButton(keepGoing);
    alert.exec();
    return alert.clickedButton() == stop;
}

} // namespace talqo::StopDownloadAlert
