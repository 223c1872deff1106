#include "ui/DonationWindow.h"

#include "ui/DonationConfig.h"
#include "ui/UiLayout.h"

#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace talqo {
namespace {

using UiLayout::label;
using UiLayout::place;
using UiLayout::systemFont;

// Each card takes a row: the badge, the number under it and its copy button.
constexpr int kFirstCardTop = 104;
constexpr int kCardPitch = 66;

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

DonationWindow::~DonationWindow() = default;

std::vector<DonationWindow::Card> DonationWindow::configuredCards()
{
    std::vector<Card> cards;
    addCard(cards, "HUMO", DonationConfig::kHumo, QColor(20, 150, 200));
    addCard(cards, "VISA", DonationConfig::kVisa, QColor(35, 45, 125));
    addCard(cards, "UZCARD", DonationConfig::kUzcard, QColor(30, 150, 100));
    return cards;
}

QString DonationWindow::configuredHolder()
{
    return QString::fromUtf8(DonationConfig::kHolder);
}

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
    m_copyButtons.reset();
    if (const QScreen* screen = m_window->screen())
        m_window->move(screen->availableGeometry().center() - m_window->rect().center());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void DonationWindow::build()
{
    m_window = std::make_unique<QWidget>(
        nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_window->setWindowTitle(QStringLiteral("Donat qilish"));
    m_window->setFixedSize(W, H);
    QWidget* content = m_window.get();

    const QColor secondary = UiLayout::secondaryColor(content);

    place(label(QStringLiteral("Talqo'ni qo'llab-quvvatlash"), content, QStringLiteral("heading"),
              systemFont(18, QFont::Bold)),
        24, 384, 372, 24, H);
    QLabel* note = label(QStringLiteral("Reklama yo'q, obuna yo'q. Agar foydali bo'lsa va imkoningiz bo'lsa, "
                                        "qo'llab-quvvatlashingiz mumkin — majburiy emas."),
        content, QStringLiteral("note"), systemFont(12));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    UiLayout::setTextColor(note, secondary);
    place(note, 24, 342, 372, 36, H);

    if (m_cards.empty()) {
        // Never show made-up numbers: people would send money to them.
        QLabel* none = label(QStringLiteral("Bu versiyada donat uchun karta ko'rsatilmagan."), content,
            QStringLiteral("noCards"), systemFont(13));
        UiLayout::setTextColor(none, secondary);
        none->setGeometry(24, kFirstCardTop, 372, 20);
    }

    QFont number = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    number.setPixelSize(15);
    number.setWeight(QFont::Medium);
    for (std::size_t k = 0; k < m_cards.size(); ++k)
        addCardRow(k, number);
    if (!m_cards.empty())
        addHolder(kFirstCardTop + kCardPitch * static_cast<int>(m_cards.size()));

    auto* close = new QPushButton(QStringLiteral("Yopish"), content);
    close->setObjectName(QStringLiteral("close"));
    close->setDefault(true);
    m_window->installEventFilter(this);
    place(close, 296, 20, 100, 30, H);
    QObject::connect(close, &QPushButton::clicked, content, &QWidget::close);
}

void DonationWindow::addCardRow(std::size_t index, const QFont& numberFont)
{
    QWidget* content = m_window.get();
    const Card& card = m_cards[index];
    const int top = kFirstCardTop + kCardPitch * static_cast<int>(index);
    const QString suffix = QString::number(index);

    auto* badge = new QFrame(content);
    badge->setObjectName(QStringLiteral("badge") + suffix);
    badge->setStyleSheet(
        QStringLiteral("QFrame#badge%1 { background-color: %2; border-radius: 5px; }").arg(suffix, card.color.name()));
    badge->setGeometry(24, top, 84, 22);
    QLabel* network = label(card.name, badge, QStringLiteral("network") + suffix, systemFont(11, QFont::Bold));
    network->setAlignment(Qt::AlignCenter);
    network->setStyleSheet(QStringLiteral("color: white;"));
    place(network, 0, 3, 84, 16, 22);

    label(grouped(card.plain), content, QStringLiteral("number") + suffix, numberFont)
        ->setGeometry(24, top + 26, 220, 20);

    m_copyButtons.add(content, QStringLiteral("copy") + suffix, [plain = card.plain] { return plain.toStdString(); })
        ->setGeometry(286, top + 24, 110, 26);
}

void DonationWindow::addHolder(int top)
{
    QWidget* content = m_window.get();
    auto* separator = new QFrame(content);
    separator->setObjectName(QStringLiteral("separator"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(24, top + 4, 372, 1);
    QLabel* caption = label(QStringLiteral("Karta egasi"), content, QStringLiteral("holderCaption"), systemFont(11));
    UiLayout::setTextColor(caption, UiLayout::secondaryColor(content));
    caption->setGeometry(24, top + 18, 200, 14);
    label(m_holder, content, QStringLiteral("holder"), systemFont(14, QFont::Medium))
        ->setGeometry(24, top + 36, 372, 20);
}

bool DonationWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses that no control takes reach the window itself.
    if (watched == m_window.get() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_window->close();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace talqo
