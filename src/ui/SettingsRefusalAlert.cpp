#include "ui/SettingsRefusalAlert.h"

#include <QMessageBox>

namespace talqo::SettingsRefusalAlert {

void show(QWidget* parent)
{
    QMessageBox alert(parent);
    alert.setWindowTitle(QStringLiteral("Talqo"));
    alert.setIcon(QMessageBox::Warning);
    alert.setText(QStringLiteral("Avtomatik ishga tushirish sozlanmadi"));
    alert.setInformativeText(QStringLiteral(
        "Tizim bu amalni rad etdi. Avtomatik ishga tushirishni ~/.config/autostart orqali qo'lda yoqishingiz mumkin."));
    alert.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    alert.exec();
}

} // namespace talqo::SettingsRefusalAlert
