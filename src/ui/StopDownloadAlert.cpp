#include "ui/StopDownloadAlert.h"

#include <QMessageBox>
#include <QPushButton>

namespace talqo::StopDownloadAlert {

bool ask(QWidget* parent)
{
    QMessageBox alert(parent);
    alert.setWindowTitle(QStringLiteral("Talqo"));
    alert.setIcon(QMessageBox::Warning);
    alert.setText(QStringLiteral("Yuklab olish to'xtatilsinmi?"));
    alert.setInformativeText(QStringLiteral("Modelsiz diktovka ishlamaydi. Yuklangan qism saqlanadi — keyinroq menyu "
                                            "satridagi 🎙 ikonka orqali davom ettirishingiz mumkin."));
    QPushButton* keepGoing = alert.addButton(QStringLiteral("Davom ettirish"), QMessageBox::AcceptRole);
    QPushButton* stop = alert.addButton(QStringLiteral("To'xtatish"), QMessageBox::DestructiveRole);
    alert.setDefaultButton(keepGoing);
    alert.setEscapeButton(keepGoing);
    alert.exec();
    return alert.clickedButton() == stop;
}

} // namespace talqo::StopDownloadAlert
