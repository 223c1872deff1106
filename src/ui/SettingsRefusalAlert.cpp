#include "ui/SettingsRefusalAlert.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace talqo::SettingsRefusalAlert {

void show(QWidget* parent)
{
    QMessageBox alert(parent);
    alert.setWindowTitle(QStringLiteral("Talqo"));
    alert.setIcon(QMessageBox::Warning);
    alert.setText(QCoreApplication::translate("SettingsRefusalAlert", "Avtomatik ishga tushirish sozlanmadi"));
    alert.setInformativeText(QCoreApplication::translate("SettingsRefusalAlert",
        "Tizim bu amalni rad etdi. Avtomatik ishga tushirishni ~/.config/autostart orqali qo'lda yoqishingiz mumkin."));
    QPushButton* ok
        = alert.addButton(QCoreApplication::translate("SettingsRefusalAlert", "OK"), QMessageBox::AcceptRole);
    alert.setDefaultButton(ok);
    alert.setEscapeButton(ok);
    alert.exec();
}

} // namespace talqo::SettingsRefusalAlert
