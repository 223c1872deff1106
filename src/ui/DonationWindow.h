#pragma once

#include "ui/CopyButtons.h"

#include <QColor>
#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QFont;
class QGridLayout;
class QVBoxLayout;
class QWidget;

namespace talqo {

// The window with the payment cards a user may send a voluntary donation to,
// each with a button that copies its number. The numbers and the holder's
// name come from the build's configuration; an unconfigured card is left out.
// Built on the first show() and kept; main thread only.
class DonationWindow final : public QObject {
    Q_DECLARE_TR_FUNCTIONS(DonationWindow)

public:
    struct Card {
        // The payment network shown on the coloured badge.
        QString name;
        // The 16 digits, as copied.
        QString plain;
        QColor color;
    };

    // The cards and the holder configured for this build.
    DonationWindow();
    DonationWindow(std::vector<Card> cards, QString holder);
    ~DonationWindow() override;

    // Builds the window if needed, restores every copy button and brings the window to the front.
    void show();

    // The window once built, else null.
    QWidget* window() const { return m_window.get(); }

    // The cards configured for this build, in display order.
    static std::vector<Card> configuredCards();
    // The card holder's name configured for this build.
    static QString configuredHolder();
    // The 16 digits in four groups of four, as shown.
    static QString grouped(const QString& plain);

protected:
    // Return anywhere in the window closes it, as "Yopish" does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int W = 420;
    static constexpr int H = 430;

    void build();
    // The badge, number and copy button of a card, in its two rows of grid;
    // the copy button, which comes after previous in the tab order.
    QWidget* addCardRow(QGridLayout* grid, std::size_t index, const QFont& numberFont, QWidget* previous);
    // The separator and the holder's name under the cards.
    void addHolder(QVBoxLayout* layout);

    std::vector<Card> m_cards;
    QString m_holder;
    std::unique_ptr<QWidget> m_window;
    CopyButtons m_copyButtons;
};

} // namespace talqo
