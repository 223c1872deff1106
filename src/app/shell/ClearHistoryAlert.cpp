#include "app/shell/ClearHistoryAlert.h"

#include <QMessageBox>
#include <QPushButton>

namespace talqo::ClearHistoryAlert {

bool ask(QWidget* parent)
{
    QMessageBox alert(parent);
    alert.setWindowTitle(QStringLiteral("Talqo"));
    alert.setIcon(QMessageBox::Warning);
    alert.setText(QStringLiteral("Tarix tozalansinmi?"));
    alert.setInformativeText(QStringLiteral("So'nggi matnlarning hammasi o'chiriladi. Buni qaytarib bo'lmaydi."));
    QPushButton* keep = alert.addButton(QStringLiteral("Bekor qilish"), QMessageBox::RejectRole);
    QPushButton* clear = alert.addButton(QStringLiteral("Tozalash"), QMessageBox::DestructiveRole);
    alert.setDefaultButton(keep);
    alert.setEscapeButton(keep);
    alert.exec();
    return alert.clickedButton() == clear;
}

} // namespace talqo::ClearHistoryAlert
