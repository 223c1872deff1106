#include "ui/DeleteModelAlert.h"

#include <QMessageBox>
#include <QPushButton>

namespace talqo::DeleteModelAlert {

bool ask(QWidget* parent, const std::string& title)
{
    QMessageBox alert(parent);
    alert.setWindowTitle(QStringLiteral("Talqo"));
    alert.setIcon(QMessageBox::Warning);
    alert.setText(QStringLiteral("“%1” o'chirilsinmi?").arg(QString::fromStdString(title)));
    alert.setInformativeText(QStringLiteral("Kerak bo'lsa, uni keyin qayta yuklab olish mumkin."));
    QPushButton* keep = alert.addButton(QStringLiteral("Bekor qilish"), QMessageBox::RejectRole);
    QPushButton* remove = alert.addButton(QStringLiteral("O'chirish"), QMessageBox::DestructiveRole);
    alert.setDefaultButton(keep);
    alert.setEscapeButton(keep);
    alert.exec();
    return alert.clickedButton() == remove;
}

} // namespace talqo::DeleteModelAlert
