#include "ui/PanelOverlay.h"

#include "text/Graphemes.h"
#include "ui/EmojiText.h"
#include "ui/OverlayCard.h"
#include "ui/UiLayout.h"

#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace talqo {
namespace {

// The card's text: bright for what the user reads, dimmer for what the
// application says about it, on the dark card.
const QColor kCardText(255, 255, 255, 217);
const QColor kCardDimText(255, 255, 255, 140);
// The bar's empty track and its filled part, in the accent blue of a dark appearance.
const QColor kBarTrack(255, 255, 255, 46);
const QColor kBarFill(10, 132, 255);
// Steps of the bar, which stands for the fractions 0 to 1.
constexpr int kBarSteps = 1000;
// The message card's edges, and the room between its icon and its text;
// the text gets the rest of the card's width.
constexpr int kMessageLeft = 16;
constexpr int kMessageMargin = 19;
constexpr int kIconGap = 8;
// The least sides of the icons, which grow with the font.
constexpr int kMessageIcon = 26;
constexpr int kCardIcon = 22;

// Text sizes relative to the system font.
constexpr qreal kMessageSize = 14.0 / 13;
constexpr qreal kMessageIconSize = 20.0 / 13;
constexpr qreal kCardIconSize = 16.0 / 13;

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

QFont cardFont(qreal relative)
{
    return UiLayout::systemFont(relative, QFont::DemiBold);
}

// A label in the semibold system font on the card.
QLabel* labelField(
    QWidget* card, const QString& name, qreal fontSize, Qt::Alignment alignment, const QColor& color = kCardDimText)
{
    auto* label = new QLabel(card);
    label->setObjectName(name);
    label->setFont(cardFont(fontSize));
    label->setAlignment(alignment | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// Before its first text: a screen reader's view of a label is made, and kept, when its text is set.
void markStatus(QLabel* label)
{
    label->setProperty(OverlayCard::kStatusProperty, true);
}

// The side of an icon's square: the least of the design, or its emoji's size in a larger font.
int iconSide(const QLabel* icon, int least)
{
    const QSize emoji = icon->sizeHint();
    return std::max({ least, emoji.width(), emoji.height() });
}

void setEmoji(QLabel* label, const QString& emoji)
{
    label->setFont(EmojiText::emojiFirst(label->font()));
    label->setText(emoji);
}

// The beginning of text that fills whole lines of a word-wrapped frame; the
// rest would show as a half-cut line.
QString wholeLines(const QString& text, const QFont& font, int width, int height)
{
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const qreal lineSpacing = QFontMetricsF(font).lineSpacing();
    qsizetype end = 0;
    qreal bottom = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        bottom += std::max(line.height(), lineSpacing);
        if (bottom > height)
            break;
        end = line.textStart() + line.textLength();
    }
    layout.endLayout();
    return text.left(end);
}

struct MessageLines {
    QStringList lines;
    int height = 0;
};

// text broken into lines of width: between words where it can, anywhere in
// a word longer than a line (a file name); emoji measured in their own font.
MessageLines breakLines(const QString& text, const QFont& font, int width)
{
    // A shortcut (Ctrl+Alt+Shift+Super+Backspace) may break after a plus
    // rather than inside a key's name.
    QString breakable = text;
    breakable.replace(QLatin1Char('+'), QStringLiteral("+\u200B"));
    QTextLayout layout(breakable, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFormats(EmojiText::formats(breakable.toStdString(), font));
    MessageLines broken;
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        broken.lines.append(breakable.mid(line.textStart(), line.textLength()).remove(QChar(0x200B)).trimmed());
        height += line.height();
    }
    layout.endLayout();
    broken.height = static_cast<int>(std::ceil(height));
    return broken;
}

// The lines of a message, at most PanelOverlay::kMessageLines: a longer one
// loses its middle, since its end says what went wrong or what to do.
MessageLines messageLines(const QString& text, const QFont& font, int width)
{
    MessageLines broken = breakLines(text, font, width);
    const QFontMetrics metrics(font);
    for (int shown = PanelOverlay::kMessageLines * width;
         broken.lines.size() > PanelOverlay::kMessageLines && shown > 0; shown -= width / 8)
        broken = breakLines(metrics.elidedText(text, Qt::ElideMiddle, shown), font, width);
    return broken;
}

} // namespace

PanelOverlay::PanelOverlay(Stacking stacking)
    : m_stacking(stacking)
{
}

PanelOverlay::~PanelOverlay() = default;

QSize PanelOverlay::resultSize(const std::string& text)
{
    const auto n = static_cast<int>(Graphemes::count(text));
    const int width = n == 0 ? kCardWidth : std::clamp(n * 8, kCardWidth, 500);
    const int lines = std::min((n + 39) / 40, 4);
    return { width, std::max(lines * 18 + 24, kMessageHeight) };
}

void PanelOverlay::show(const std::string& text, bool recording)
{
    QWidget* card = newCard(kCardWidth, kMessageHeight);
    QLabel* icon = labelField(card, QStringLiteral("icon"), kMessageIconSize, Qt::AlignHCenter);
    setEmoji(icon, recording ? QStringLiteral("🔴") : QStringLiteral("✍️"));
    const int side = iconSide(icon, kMessageIcon);
    icon->setFixedSize(side, side);
    QLabel* message = labelField(card, QStringLiteral("text"), kMessageSize, Qt::AlignLeft);
    markStatus(message);

    // The whole message on up to three lines beside the icon; the card grows to hold them.
    const int textWidth = kCardWidth - 2 * kMessageLeft - kIconGap - side;
    const MessageLines broken = messageLines(fromUtf8(text), message->font(), textWidth);
    const int textHeight = std::max(broken.height, kMessageHeight - 2 * kMessageMargin);
    const int height = std::max(textHeight + 2 * kMessageMargin, side + 2 * (kMessageHeight - kMessageIcon) / 2);
    card->setFixedSize(kCardWidth, height);
    message->setFixedSize(textWidth, textHeight);
    // Warnings begin with an emoji that needs its own font; the rest keeps the text font.
    if (EmojiText::hasEmoji(text)) {
        QStringList rich;
        for (const QString& line : broken.lines)
            rich.append(EmojiText::html(line.toStdString()));
        message->setTextFormat(Qt::RichText);
        message->setText(rich.join(QStringLiteral("<br>")));
    } else {
        message->setTextFormat(Qt::PlainText);
        message->setText(broken.lines.join(QLatin1Char('\n')));
    }
    announce(message, fromUtf8(text));

    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(kMessageLeft, 0, kMessageLeft, 0);
    layout->setSpacing(kIconGap);
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    layout->addWidget(message, 1, Qt::AlignVCenter);
    showPanel(card);
}

void PanelOverlay::showProgress(const std::string& fileName, double progress, const std::string& status)
{
    QWidget* card = newCard(kCardWidth, kProgressHeight);
    QLabel* icon = labelField(card, QStringLiteral("icon"), kCardIconSize, Qt::AlignLeft);
    setEmoji(icon, QStringLiteral("📁"));
    const int side = iconSide(icon, kCardIcon);
    icon->setFixedSize(side, side);
    QLabel* name = labelField(card, QStringLiteral("fileName"), UiLayout::kBodySize, Qt::AlignLeft, kCardText);
    name->setTextFormat(Qt::PlainText);
    name->setAccessibleName(fromUtf8(fileName));

    auto* bar = new QProgressBar(card);
    bar->setObjectName(QStringLiteral("bar"));
    bar->setRange(0, kBarSteps);
    bar->setTextVisible(false);
    // NaN and values outside 0 to 1 show as an empty or a full bar.
    const double fraction = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
    bar->setValue(static_cast<int>(std::lround(fraction * kBarSteps)));
    bar->setStyleSheet(QStringLiteral("QProgressBar { background-color: %1; border: none;"
                                      " border-radius: 4px; margin: 2px 0px; }"
                                      "QProgressBar::chunk { background-color: %2; border-radius: 4px; }")
                           .arg(kBarTrack.name(QColor::HexArgb), kBarFill.name()));
    bar->setFixedHeight(12);
    bar->setAccessibleName(fromUtf8(fileName));

    QLabel* line = labelField(card, QStringLiteral("status"), UiLayout::kNoteSize, Qt::AlignLeft);
    markStatus(line);
    line->setTextFormat(Qt::PlainText);
    line->setText(fromUtf8(status));

    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(18, 14, 18, 18);
    layout->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(-4, 0, 0, 0);
    top->setSpacing(6);
    top->addWidget(icon);
    top->addWidget(name, 1);
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addWidget(bar);
    layout->addWidget(line);
    // A larger font makes a taller card.
    card->setFixedSize(kCardWidth, std::max(kProgressHeight, layout->totalSizeHint().height()));
    layout->activate();
    name->setText(name->fontMetrics().elidedText(fromUtf8(fileName), Qt::ElideMiddle, name->width()));
    announce(line, fromUtf8(status));
    showPanel(card);
}

void PanelOverlay::showResult(const std::string& text)
{
    const QSize size = resultSize(text);
    QWidget* card = newCard(size.width(), size.height());
    QLabel* icon = labelField(card, QStringLiteral("icon"), kCardIconSize, Qt::AlignLeft);
    setEmoji(icon, QStringLiteral("✅"));
    const int side = iconSide(icon, kCardIcon);
    icon->setGeometry(14, 10, side, side);
    const int textLeft = 14 + side + 6;
    QLabel* body = labelField(card, QStringLiteral("text"), UiLayout::kBodySize, Qt::AlignLeft, kCardText);
    markStatus(body);
    body->setGeometry(textLeft, 12, size.width() - textLeft - 14, size.height() - 24);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setText(wholeLines(fromUtf8(text), body->font(), body->width(), body->height()));
    announce(body, fromUtf8(text));
    showPanel(card);
}

void PanelOverlay::hide()
{
    if (m_panel)
        m_panel->hide();
}

void PanelOverlay::announce(QLabel* label, const QString& text)
{
    // A screen reader hears the card as a status line that changed, not only sees it drawn.
    label->setAccessibleName(text);
    QAccessibleEvent changed(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent alert(label, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

QWidget* PanelOverlay::newCard(int width, int height)
{
    if (!m_panel) {
        // A tool window of the notification type, on top, that refuses the input focus:
        // window managers neither focus nor activate it, and a compositor may give it a shadow.
        Qt::WindowFlags flags
            = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
        if (m_stacking == Stacking::unmanaged)
            flags |= Qt::X11BypassWindowManagerHint;
        m_panel = std::make_unique<QWidget>(nullptr, flags);
        m_panel->setObjectName(QStringLiteral("overlay"));
        m_panel->setAttribute(Qt::WA_TranslucentBackground);
        m_panel->setAttribute(Qt::WA_ShowWithoutActivating);
        m_panel->setAttribute(Qt::WA_X11NetWmWindowTypeNotification);
        m_panel->setAttribute(Qt::WA_X11DoNotAcceptFocus);
        m_panel->setFocusPolicy(Qt::NoFocus);
        m_panel->resize(kCardWidth, height);
    }
    return new OverlayCard(width, height, m_panel.get());
}

void PanelOverlay::showPanel(QWidget* card)
{
    delete m_card;
    m_card = card;
    m_card->show();
    m_panel->setFixedSize(card->size());
    // Without a screen the panel stays where it was.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect free = screen->availableGeometry();
        m_panel->move(free.x() + (free.width() - card->width()) / 2, free.y() + free.height() - kLift - card->height());
    }
    m_panel->show();
    m_panel->raise();
}

} // namespace talqo
