#include "ui/PanelOverlay.h"

#include "text/Graphemes.h"
#include "ui/EmojiText.h"
#include "ui/OverlayCard.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace talqo {
namespace {

// The card's text colours: the label and secondary label colours of a dark appearance.
const QColor kLabelColor(255, 255, 255, 217);
const QColor kSecondaryColor(255, 255, 255, 140);
// Steps of the bar, which stands for the fractions 0 to 1.
constexpr int kBarSteps = 1000;
// The message's frame beside the icon, as far from the top and bottom edges
// as the one-line text stands in its card.
constexpr int kMessageX = 50;
constexpr int kMessageWidth = 254;
constexpr int kMessageMargin = 19;
constexpr int kMessageFontSize = 14;

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

QFont cardFont(int pixelSize)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::DemiBold);
    return font;
}

// A one-line label in the semibold system font. Frames are given with the
// origin at the bottom left, y upwards, in a card of the given height.
QLabel* labelField(QWidget* card, const QString& name, QRect frame, int fontSize, Qt::Alignment alignment,
    const QColor& color = kSecondaryColor)
{
    auto* label = new QLabel(card);
    label->setObjectName(name);
    label->setFont(cardFont(fontSize));
    label->setAlignment(alignment | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setGeometry(frame.x(), card->height() - frame.y() - frame.height(), frame.width(), frame.height());
    return label;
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
MessageLines messageLines(const QString& text, const QFont& font)
{
    MessageLines broken = breakLines(text, font, kMessageWidth);
    const QFontMetrics metrics(font);
    for (int width = PanelOverlay::kMessageLines * kMessageWidth;
         broken.lines.size() > PanelOverlay::kMessageLines && width > 0; width -= kMessageWidth / 8)
        broken = breakLines(metrics.elidedText(text, Qt::ElideMiddle, width), font, kMessageWidth);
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
    // The whole message on up to three lines; the card grows to hold them.
    const MessageLines broken = messageLines(fromUtf8(text), cardFont(kMessageFontSize));
    const int textHeight = broken.lines.size() == 1 ? kMessageHeight - 2 * kMessageMargin : broken.height;
    const int height = textHeight + 2 * kMessageMargin;
    QWidget* card = newCard(kCardWidth, height);
    QLabel* icon = labelField(card, QStringLiteral("icon"), QRect(16, (height - 26) / 2, 26, 26), 20, Qt::AlignHCenter);
    setEmoji(icon, recording ? QStringLiteral("🔴") : QStringLiteral("✍️"));
    QLabel* message = labelField(card, QStringLiteral("text"),
        QRect(kMessageX, kMessageMargin, kMessageWidth, textHeight), kMessageFontSize, Qt::AlignLeft);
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
    showPanel(card);
}

void PanelOverlay::showProgress(const std::string& fileName, double progress, const std::string& status)
{
    QWidget* card = newCard(kCardWidth, kProgressHeight);
    setEmoji(labelField(card, QStringLiteral("icon"), QRect(14, 74, 22, 22), 16, Qt::AlignLeft), QStringLiteral("📁"));
    QLabel* name = labelField(card, QStringLiteral("fileName"), QRect(42, 72, 264, 18), 13, Qt::AlignLeft, kLabelColor);
    name->setTextFormat(Qt::PlainText);
    name->setText(name->fontMetrics().elidedText(fromUtf8(fileName), Qt::ElideMiddle, name->width()));

    auto* bar = new QProgressBar(card);
    bar->setObjectName(QStringLiteral("bar"));
    bar->setRange(0, kBarSteps);
    bar->setTextVisible(false);
    // NaN and values outside 0 to 1 show as an empty or a full bar.
    const double fraction = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
    bar->setValue(static_cast<int>(std::lround(fraction * kBarSteps)));
    bar->setStyleSheet(
        QStringLiteral("QProgressBar { background-color: rgba(255, 255, 255, 46); border: none;"
                       " border-radius: 4px; margin: 2px 0px; }"
                       "QProgressBar::chunk { background-color: rgb(10, 132, 255); border-radius: 4px; }"));
    bar->setGeometry(18, kProgressHeight - 38 - 12, 284, 12);

    QLabel* line = labelField(card, QStringLiteral("status"), QRect(18, 18, 284, 14), 11, Qt::AlignLeft);
    line->setTextFormat(Qt::PlainText);
    line->setText(fromUtf8(status));
    showPanel(card);
}

void PanelOverlay::showResult(const std::string& text)
{
    const QSize size = resultSize(text);
    QWidget* card = newCard(size.width(), size.height());
    setEmoji(labelField(card, QStringLiteral("icon"), QRect(14, size.height() - 32, 22, 22), 16, Qt::AlignLeft),
        QStringLiteral("✅"));
    QLabel* body = labelField(card, QStringLiteral("text"), QRect(42, 12, size.width() - 56, size.height() - 24), 13,
        Qt::AlignLeft, kLabelColor);
    body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setText(wholeLines(fromUtf8(text), body->font(), body->width(), body->height()));
    showPanel(card);
}

void PanelOverlay::hide()
{
    if (m_panel)
        m_panel->hide();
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
