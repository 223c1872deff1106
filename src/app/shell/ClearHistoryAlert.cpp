#include "app/shell/ClearHistoryAlert.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace talqo::ClearHistoryAlert {

bool ask(QWidget* parent)
{
    QMessageBox alert(parent);
    alert.setWindowTitle(QStringLiteral("Talqo"));
    alert.setIcon(QMessageBox::Warning);
    alert.setText(QCoreApplication::translate("ClearHistoryAlert", "Tarix tozalansinmi?"));
    alert.setInformativeText(QCoreApplication::translate(
        "ClearHistoryAlert", "So'nggi matnlarning hammasi o'chiriladi. Buni qaytarib bo'lmaydi."));
    QPushButton* keep
        = alert.addButton(QCoreApplication::translate("ClearHistoryAlert", "Bekor qilish"), QMessageBox::RejectRole);
    QPushButton* clear
        = alert.addButton(QCoreApplication::translate("ClearHistoryAlert", "Tozalash"), QMessageBox::DestructiveRole);
    alert.setDefaultButton(keep);
    alert.setEscapeButton(keep);
    alert.exec();
    return alert.clickedButton() == clear;
}

} // namespace talqo::ClearHistoryAlert
