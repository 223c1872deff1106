#pragma once

#include <QCoreApplication>
#include <QWidget>

class QComboBox;

namespace talqo {

// The settings' "Interfeys tili" row: the system's language or one of
// Talqo's, stored in "ui.language" on save and read at the next start.
class LanguageRow final : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(LanguageRow)

public:
    explicit LanguageRow(QWidget* parent = nullptr);

    // Shows the stored choice; a hand-edited junk value shows the system's.
    void load();
    // Stores the shown choice.
    void save() const;

private:
    QComboBox* m_popup = nullptr;
};

} // namespace talqo
