/*
 * Builds a warning box, runs it modally and reduces its outcome to one bool, true only when the
 * destructive button itself was pressed.
 */
#include "ui/DeleteModelAlert.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace talqo::DeleteModelAlert {

bool ask(QWidget* parent, const std::string& title)
{
    QMessageBox alert(parent);
    alert.setWindowTitle(QStringLiteral("Talqo"));
    alert.setIcon(QMessageBox::Warning);
    //: %1 is the model's title.
    alert.setText(
        QCoreApplication::translate("DeleteModelAlert", "“%1” o'chirilsinmi?").arg(QString::fromStdString(title)));
    alert.setInformativeText(
        QCoreApplication::translate("DeleteModelAlert", "Kerak bo'lsa, uni keyin qayta yuklab olish mumkin."));
    QPushButton* keep
        = alert.addButton(QCoreApplication::translate("DeleteModelAlert", "Bekor qilish"), QMessageBox::RejectRole);
    QPushButton* remove
        = alert.addButton(QCoreApplication::translate("DeleteModelAlert", "O'chirish"), QMessageBox::DestructiveRole);
    remove->setAccessibleName(QCoreApplication::translate("DeleteModelAlert", "Modelni o'chirish"));
    alert.setDefaultButton(keep);
    // Escape and closing the box count as pressing keep, so both end in false.
    alert.setEscapeButton(keep);
    alert.exec();
    // With custom buttons the result of exec() names no standard button, so the pressed one is
    // compared by pointer.
    return alert.clickedButton() == remove;
}

} // namespace talqo::DeleteModelAlert
