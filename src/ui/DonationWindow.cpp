/*
 * Lays out a window from a list of cards and a holder's name, and opens it on demand. show()
 * builds the widgets the first time only; each call then resets the copy buttons, refits and
 * centres the window and raises it. build() adds two grid rows per card through addCardRow() and
 * the holder's name through addHolder(), or a single notice when there are no cards. Closing only
 * hides the window, since nothing here asks Qt to delete it on close, so the same widgets serve
 * the next show().
 */
#include "ui/DonationWindow.h"

#include "ui/DonationConfig.h"
#include "ui/UiLayout.h"
#include "ui/WideButton.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>

namespace talqo {
namespace {

using UiLayout::label;
using UiLayout::systemFont;

// The room between the heading, the cards and the holder, at the design's font.
constexpr int kGroupGap = 12;

// Appends a card only if its digits are not empty, which is how an unconfigured network drops out
// of the list. The digits are stored ungrouped, as they will be copied.
void addCard(std::vector<DonationWindow::Card>& cards, const char* name, const char* digits, QColor color)
{
    const QString plain = QString::fromLatin1(digits);
    if (!plain.isEmpty())
        cards.push_back({ QString::fromLatin1(name), plain, color });
}

} // namespace

DonationWindow::DonationWindow()
    : DonationWindow(configuredCards(), configuredHolder())
{
}

DonationWindow::DonationWindow(std::vector<Card> cards, QString holder)
    : m_cards(std::move(cards))
    , m_holder(std::move(holder))
{
}

// Defined here because unique_ptr needs the complete QWidget to delete the window, and the header
// only forward-declares it.
DonationWindow::~DonationWindow() = default;

std::vector<DonationWindow::Card> DonationWindow::configuredCards()
{
    std::vector<Card> cards;
    // The order of these calls is the order of the cards in the window and of their copy buttons
    // in the tab order.
    addCard(cards, "HUMO", DonationConfig::kHumo, QColor(20, 150, 200));
    addCard(cards, "VISA", DonationConfig::kVisa, QColor(35, 45, 125));
    addCard(cards, "UZCARD", DonationConfig::kUzcard, QColor(30, 150, 100));
    return cards;
}

QString DonationWindow::configuredHolder()
{
    return QString::fromUtf8(DonationConfig::kHolder);
}

// Cuts the text every four characters and puts a space before each group but the first:
// "1234567890123456" becomes "1234 5678 9012 3456", and "123456" becomes "1234 56". mid() stops at
// the end of the string, so a short last group needs no case of its own, and an empty text stays
// empty.
QString DonationWindow::grouped(const QString& plain)
{
    QString text;
    for (qsizetype i = 0; i < plain.size(); i += 4) {
        if (i > 0)
            text += QLatin1Char(' ');
        text += plain.mid(i, 4);
    }
    return text;
}

void DonationWindow::show()
{
    if (!m_window)
        build();
    // A button may still say "Nusxalandi ✓" from just before the window was closed; it must not
    // open that way.
    m_copyButtons.reset();
    UiLayout::refit(m_window.get());
    UiLayout::centre(m_window.get());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void DonationWindow::build()
{
    // No parent: the window is top-level and owned by the unique_ptr. CustomizeWindowHint drops
    // the default title bar buttons, and only the close button is asked back.
    m_window = std::make_unique<QWidget>(
        nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_window->setWindowTitle(tr("Donat qilish"));
    QWidget* content = m_window.get();
    auto* layout = new QVBoxLayout(content);
    UiLayout::setWindowMargins(layout);

    QLabel* heading = label(tr("Talqo'ni qo'llab-quvvatlash"), content, QStringLiteral("heading"),
        systemFont(UiLayout::kTitleSize, QFont::Bold));
    heading->setAccessibleName(heading->text());
    layout->addWidget(heading);
    QLabel* note = UiLayout::note(tr("Reklama yo'q, obuna yo'q. Agar foydali bo'lsa va imkoningiz bo'lsa, "
                                     "qo'llab-quvvatlashingiz mumkin — majburiy emas."),
        content, QStringLiteral("note"));
    note->setFont(systemFont(UiLayout::kSmallSize));
    layout->addWidget(note);
    layout->addSpacing(kGroupGap);

    if (m_cards.empty()) {
        // Never show made-up numbers: people would send money to them.
        QLabel* none = label(tr("Bu versiyada donat uchun karta ko'rsatilmagan."), content, QStringLiteral("noCards"));
        none->setWordWrap(true);
        UiLayout::setTextColor(none, UiLayout::secondaryColor(content));
        layout->addWidget(none);
    } else {
        auto* cards = new QGridLayout;
        cards->setHorizontalSpacing(kGroupGap);
        cards->setVerticalSpacing(4);
        cards->setColumnStretch(0, 1);
        QFont number = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // Set as a fractional point size at 15/16 of the large font: 16 points there would give 15
        // here.
        number.setPointSizeF(systemFont(UiLayout::kLargeSize).pointSizeF() * 15 / 16);
        number.setWeight(QFont::Medium);
        QWidget* previous = nullptr;
        // Each row returns its copy button and hands it to the next one, which chains the tab
        // order; the first row gets null and has nothing to follow.
        for (std::size_t k = 0; k < m_cards.size(); ++k)
            previous = addCardRow(cards, k, number, previous);
        layout->addLayout(cards);
        addHolder(layout);
    }

    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new WideButton(tr("Yopish"), 100, content);
    close->setObjectName(QStringLiteral("close"));
    // Qt lets a default button answer Return only inside a QDialog. In this plain QWidget,
    // eventFilter() does that part.
    close->setDefault(true);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    m_window->installEventFilter(this);
    QObject::connect(close, &QPushButton::clicked, content, &QWidget::close);
    // The shortcut's default context is the whole window, so Escape closes it whichever control
    // has the focus.
    QObject::connect(
        new QShortcut(QKeySequence(Qt::Key_Escape), content), &QShortcut::activated, content, &QWidget::close);
    UiLayout::fitToLayout(content, QSize(W, H));
}

// The card at index takes grid rows 2 * index and 2 * index + 1, so card 2 has rows 4 and 5. The
// badge is in the upper row, the number in the lower one, and the copy button spans both in the
// second column. The index also ends the object names, which keeps them unique: badge2, number2,
// copy2.
QWidget* DonationWindow::addCardRow(QGridLayout* grid, std::size_t index, const QFont& numberFont, QWidget* previous)
{
    QWidget* content = m_window.get();
    const Card& card = m_cards[index];
    const int row = 2 * static_cast<int>(index);
    const QString suffix = QString::number(index);

    auto* badge = new QFrame(content);
    badge->setObjectName(QStringLiteral("badge") + suffix);
    // The selector names this one frame. A bare QFrame rule would also match the label inside, as
    // QLabel derives from QFrame.
    badge->setStyleSheet(
        QStringLiteral("QFrame#badge%1 { background-color: %2; border-radius: 5px; }").arg(suffix, card.color.name()));
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* badgeLayout = new QHBoxLayout(badge);
    badgeLayout->setContentsMargins(6, 3, 6, 3);
    QLabel* network
        = label(card.name, badge, QStringLiteral("network") + suffix, systemFont(UiLayout::kNoteSize, QFont::Bold));
    network->setAlignment(Qt::AlignCenter);
    network->setStyleSheet(QStringLiteral("color: white;"));
    badgeLayout->addWidget(network);
    // 84 keeps the badges equally wide for short names; a longer name wins, so a layout that needs
    // 90 gives 90.
    badge->setMinimumWidth(std::max(84, badgeLayout->minimumSize().width()));
    grid->addWidget(badge, row, 0, Qt::AlignLeft);

    QLabel* number = label(grouped(card.plain), content, QStringLiteral("number") + suffix, numberFont);
    //: The card's payment network (HUMO, VISA) and its number, as a screen reader reads the row.
    number->setAccessibleName(tr("%1 karta raqami").arg(card.name));
    number->setAccessibleDescription(number->text());
    grid->addWidget(number, row + 1, 0);

    // The lambda holds its own copy of the ungrouped digits, so the clipboard gets no spaces
    // although the label shows them.
    QPushButton* copy = m_copyButtons.add(
        content, QStringLiteral("copy") + suffix, [plain = card.plain] { return plain.toStdString(); }, 110);
    copy->setAccessibleName(tr("%1 karta raqamini nusxalash").arg(card.name));
    copy->setAccessibleDescription(number->text());
    grid->addWidget(copy, row, 1, 2, 1, Qt::AlignBottom);
    if (previous)
        QWidget::setTabOrder(previous, copy);
    return copy;
}

void DonationWindow::addHolder(QVBoxLayout* layout)
{
    QWidget* content = m_window.get();
    layout->addSpacing(4);
    auto* separator = new QFrame(content);
    separator->setObjectName(QStringLiteral("separator"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    layout->addWidget(separator);
    layout->addSpacing(kGroupGap / 2);
    QLabel* caption
        = label(tr("Karta egasi"), content, QStringLiteral("holderCaption"), systemFont(UiLayout::kNoteSize));
    UiLayout::setTextColor(caption, UiLayout::secondaryColor(content));
    layout->addWidget(caption);
    QLabel* holder = label(m_holder, content, QStringLiteral("holder"), systemFont(14.0 / 13, QFont::Medium));
    // The label's text is the bare name, so the accessible name says what it is and the
    // description carries the name itself.
    holder->setAccessibleName(tr("Karta egasi"));
    holder->setAccessibleDescription(m_holder);
    caption->setBuddy(holder);
    layout->addWidget(holder);
}

bool DonationWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses that no control takes reach the window itself.
    if (watched == m_window.get() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad. Returning true ends the
        // event here; other events go on to the window as usual.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_window->close();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace talqo
