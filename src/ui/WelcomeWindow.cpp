#include "ui/WelcomeWindow.h"

#include "platform/InputTrust.h"
#include "platform/Installed.h"
#include "platform/MicrophoneAccess.h"
#include "ui/UiLayout.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <chrono>

namespace talqo {
namespace {

using UiLayout::place;
using UiLayout::systemFont;

constexpr std::chrono::milliseconds kPollInterval { 1000 };

// The Wayland block sits under the login box; Boshladik! moves below it.
constexpr int kBlockTop = 362;
constexpr int kTextX = 30;
constexpr int kTextWidth = 400;
constexpr int kCommandWidth = 260;
constexpr int kButtonX = 300;
constexpr int kButtonWidth = 130;
constexpr int kRowHeight = 28;
constexpr int kStartBelow = 18 + 32 + 20;

constexpr int kNoteWidth = 260;

const QString kGranted = QStringLiteral("✅");
const QString kNotGranted = QStringLiteral("○");
const QString kInputNote = QStringLiteral("Matnni faol oynaga yozish uchun (Ctrl+V).");
// Where the desktop asks for consent (a portal), the row is that question.
const QString kKeyboardConsentNote = QStringLiteral("Tugma ish stoli ruxsat oynasini ochadi.");
const QString kInputTitle = QStringLiteral("2. Boshqa oynalarga yozish");
const QString kKeyboardConsentTitle = QStringLiteral("2. Klaviatura ruxsati");
const QString kInputUnavailable = QStringLiteral("Bu seansda ishlamaydi — matn clipboard'da qoladi.");

// Under Wayland: whether the desktop binds the hotkey (then it works over
// every window), or a command must be bound by hand.
QString waylandNoteText(const std::optional<std::string>& desktopHotkey)
{
    const QString bindCommand = QStringLiteral(
        "Istalgan joyda diktovka qilish uchun quyidagi buyruqni ish stolining klaviatura sozlamalarida qisqa tugmaga "
        "biriktiring.\nGNOME/KDE: Sozlamalar → Klaviatura → Maxsus qisqa tugmalar.");
    if (!desktopHotkey)
        return QStringLiteral("Wayland seansida diktovka tugmasi faqat X11 oynalari faol bo'lganda ishlaydi. ")
            + bindCommand;
    if (desktopHotkey->empty())
        return QStringLiteral("Ish stoli diktovka tugmasini biriktirmadi. ") + bindCommand;
    return QStringLiteral("Ish stoli diktovka tugmasini (") + QString::fromStdString(*desktopHotkey)
        + QStringLiteral(") biriktirdi: u har qanday oynada ishlaydi. Uni ish stolining qisqa tugmalar "
                         "sozlamalarida o'zgartirish mumkin.");
}

QString instructionText(const std::string& hotkeyText)
{
    return QStringLiteral("Istalgan joyda ") + QString::fromStdString(hotkeyText)
        + QStringLiteral(" bosing → o'zbekcha gapiring → matn yoziladi.");
}

} // namespace

WelcomeWindow::WelcomeWindow(LoginItemHooks loginItem, OpenSoundSettings openSoundSettings)
    : m_loginItem(std::move(loginItem))
    , m_openSoundSettings(std::move(openSoundSettings))
{
}

WelcomeWindow::~WelcomeWindow()
{
    // The loop may already be gone when the application tears down.
    if (m_statusTimer && installedSlot<MainLoop>())
        installed<MainLoop>().cancel(*m_statusTimer);
}

void WelcomeWindow::show()
{
    if (!m_window)
        build();
    readDesktopHotkey();
    applyWaylandShortcut();
    m_copyButtons.reset();
    refreshStatus();
    m_loginCheck->setChecked(m_loginItem.isEnabled());

    if (const QScreen* screen = m_window->screen())
        m_window->move(screen->availableGeometry().center() - m_window->rect().center());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();

    stopPolling();
    const QPointer<WelcomeWindow> self(this);
    m_statusTimer = installed<MainLoop>().repeatEvery(kPollInterval, [self] {
        if (self)
            self->refreshStatus();
    });
}

void WelcomeWindow::build()
{
    m_window = std::make_unique<QWidget>(
        nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_window->setWindowTitle(QStringLiteral("Talqo"));
    m_window->setFixedSize(W, H);
    m_window->installEventFilter(this);
    QWidget* content = m_window.get();
    buildHeading(content);
    buildPermissionRows(content);
    buildFooter(content);
}

void WelcomeWindow::buildHeading(QWidget* content)
{
    auto* icon = UiLayout::label(QString(), content, "icon");
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(UiLayout::windowIcon(72));
    place(icon, 194, 324, 72, 72, H);

    auto* title = UiLayout::label(QStringLiteral("Xush kelibsiz!"), content, "title", systemFont(20, QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    place(title, 0, 290, 460, 26, H);

    m_instruction = UiLayout::label(instructionText(m_hotkeyText), content, "instruction", systemFont(12));
    m_instruction->setAlignment(Qt::AlignCenter);
    // Room for two lines: with Ctrl+Shift+Space the sentence is wider than the window.
    m_instruction->setWordWrap(true);
    UiLayout::setTextColor(m_instruction, UiLayout::secondaryColor(content));
    place(m_instruction, 20, 250, 420, 36, H);

    auto* menuHint = UiLayout::emojiLabel("Sozlamalar: tizim trayidagi 🎙 ikonkani bosing.", content, "menuHint");
    menuHint->setFont(systemFont(12, QFont::Medium));
    menuHint->setAlignment(Qt::AlignCenter);
    place(menuHint, 20, 232, 420, 18, H);
}

void WelcomeWindow::buildPermissionRows(QWidget* content)
{
    const PermissionRow mic = addPermissionRow(
        content, 210, "mic", QStringLiteral("1. Mikrofon ruxsati"), QStringLiteral("Ovozingizni eshitish uchun."));
    m_micDot = mic.dot;
    connect(mic.button, &QPushButton::clicked, this, &WelcomeWindow::askMic);

    const PermissionRow input = addPermissionRow(content, 150, "input", kInputTitle, kInputNote);
    m_inputDot = input.dot;
    m_inputTitle = input.title;
    m_inputNote = input.note;
    m_inputButton = input.button;
    connect(input.button, &QPushButton::clicked, this, &WelcomeWindow::askInputTrust);
}

WelcomeWindow::PermissionRow WelcomeWindow::addPermissionRow(
    QWidget* content, int y, const QString& name, const QString& title, const QString& note)
{
    PermissionRow row;
    row.dot = UiLayout::label(kNotGranted, content, name + QStringLiteral("Dot"), systemFont(16));
    place(row.dot, 30, y, 22, 22, H);

    row.title = UiLayout::label(title, content, name + QStringLiteral("Title"), systemFont(13, QFont::DemiBold));
    place(row.title, 54, y + 4, 240, 18, H);

    row.note = UiLayout::label(note, content, name + QStringLiteral("Note"), systemFont(11));
    UiLayout::setTextColor(row.note, UiLayout::secondaryColor(content));
    place(row.note, 54, y - 14, kNoteWidth, 16, H);

    row.button = new QPushButton(QStringLiteral("Ruxsat so'rash"), content);
    row.button->setObjectName(name + QStringLiteral("Button"));
    place(row.button, W - 160, y - 4, 130, 28, H);
    return row;
}

void WelcomeWindow::buildFooter(QWidget* content)
{
    m_loginCheck = new QCheckBox(QStringLiteral("Kompyuter yonganda avtomatik ishga tushsin"), content);
    m_loginCheck->setObjectName(QStringLiteral("loginCheck"));
    place(m_loginCheck, 30, 70, 400, 20, H);
    connect(m_loginCheck, &QCheckBox::clicked, this, &WelcomeWindow::toggleLogin);

    auto* start = new QPushButton(QStringLiteral("Boshladik!"), content);
    start->setObjectName(QStringLiteral("startButton"));
    start->setDefault(true);
    place(start, 310, 20, 120, 32, H);
    m_startButton = start;
    connect(start, &QPushButton::clicked, this, &WelcomeWindow::closeWindow);
    for (const int key : { Qt::Key_Return, Qt::Key_Enter })
        connect(new QShortcut(QKeySequence(key), content), &QShortcut::activated, start, &QPushButton::click);
}

void WelcomeWindow::buildWaylandBlock()
{
    m_waylandBlock = new QWidget(m_window.get());
    m_waylandBlock->setObjectName(QStringLiteral("waylandBlock"));

    auto* separator = new QFrame(m_waylandBlock);
    separator->setObjectName(QStringLiteral("waylandSeparator"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(kTextX, 0, kTextWidth, 1);

    QLabel* title = UiLayout::label(QStringLiteral("Wayland seansi"), m_waylandBlock, "waylandTitle");
    title->setFont(systemFont(13, QFont::DemiBold));
    title->setGeometry(kTextX, 12, kTextWidth, 18);

    m_waylandNote = UiLayout::label(QString(), m_waylandBlock, "waylandNote");
    m_waylandNote->setFont(systemFont(11));
    m_waylandNote->setWordWrap(true);
    m_waylandNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    UiLayout::setTextColor(m_waylandNote, UiLayout::secondaryColor(m_window.get()));

    // The command is typed or pasted into the desktop's settings: a field the
    // user can select from, in a fixed font so quotes and spaces show.
    m_waylandCommand = UiLayout::label(QString(), m_waylandBlock, "waylandCommand");
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(12);
    m_waylandCommand->setFont(fixed);
    m_waylandCommand->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_waylandCommand->setWordWrap(true);
    m_waylandCommand->setFrameShape(QFrame::StyledPanel);
    m_waylandCommand->setFrameShadow(QFrame::Sunken);
    m_waylandCommand->setMargin(4);
    m_waylandCommand->setBackgroundRole(QPalette::Base);
    m_waylandCommand->setAutoFillBackground(true);

    m_waylandCopy = m_copyButtons.add(
        m_waylandBlock, QStringLiteral("waylandCopy"), [this] { return m_waylandShortcut.value_or(std::string()); });
    m_waylandCopy->resize(kButtonWidth, kRowHeight);
}

void WelcomeWindow::applyWaylandShortcut()
{
    int height = H;
    if (m_waylandShortcut) {
        if (!m_waylandBlock)
            buildWaylandBlock();
        m_waylandNote->setText(waylandNoteText(m_desktopHotkey));
        m_waylandCommand->setText(QString::fromStdString(*m_waylandShortcut));
        // Heights follow the text, so a long path or a large font wraps instead of being cut.
        const int noteTop = 34;
        const int noteHeight = m_waylandNote->heightForWidth(kTextWidth);
        m_waylandNote->setGeometry(kTextX, noteTop, kTextWidth, noteHeight);
        // Keys the desktop bound need no command.
        const bool needsCommand = !m_desktopHotkey || m_desktopHotkey->empty();
        m_waylandCommand->setVisible(needsCommand);
        m_waylandCopy->setVisible(needsCommand);
        const int commandTop = noteTop + noteHeight + 10;
        const int commandHeight
            = needsCommand ? std::max(kRowHeight, m_waylandCommand->heightForWidth(kCommandWidth)) : 0;
        m_waylandCommand->setGeometry(kTextX, commandTop, kCommandWidth, commandHeight);
        m_waylandCopy->move(kButtonX, commandTop);
        const int blockHeight = needsCommand ? commandTop + commandHeight : noteTop + noteHeight;
        m_waylandBlock->setGeometry(0, kBlockTop, W, blockHeight);
        height = kBlockTop + blockHeight + kStartBelow;
    }
    if (m_waylandBlock)
        m_waylandBlock->setVisible(m_waylandShortcut.has_value());
    m_window->setFixedSize(W, height);
    m_startButton->move(m_startButton->x(), height - 20 - m_startButton->height());
}

bool WelcomeWindow::readDesktopHotkey()
{
    std::optional<std::string> bound = m_readDesktopHotkey ? m_readDesktopHotkey() : std::nullopt;
    const bool changed = bound != m_desktopHotkey;
    m_desktopHotkey = std::move(bound);
    // The keys the desktop bound are the ones to press, whatever Talqo asked for.
    const bool desktopKeys = m_desktopHotkey && !m_desktopHotkey->empty();
    m_instruction->setText(instructionText(desktopKeys ? *m_desktopHotkey : m_hotkeyText));
    return changed;
}

void WelcomeWindow::refreshStatus()
{
    if (readDesktopHotkey())
        applyWaylandShortcut();
    const bool micGranted = installed<MicrophoneAccess>().status() == MicrophoneAuthorization::authorized;
    m_micDot->setText(micGranted ? kGranted : kNotGranted);
    const InputTrust& trust = installed<InputTrust>();
    const bool trusted = trust.isTrusted();
    m_inputDot->setText(trusted ? kGranted : kNotGranted);
    // Only a session that can ask (a desktop portal) has anything to grant;
    // elsewhere the row only says whether keys reach other windows.
    const bool canPrompt = trust.canPrompt();
    m_inputButton->setVisible(canPrompt);
    m_inputTitle->setText(canPrompt ? kKeyboardConsentTitle : kInputTitle);
    m_inputNote->setText(canPrompt ? kKeyboardConsentNote : trusted ? kInputNote : kInputUnavailable);
    m_inputNote->resize(canPrompt ? kNoteWidth : kTextX + kTextWidth - m_inputNote->x(), m_inputNote->height());
}

void WelcomeWindow::askMic()
{
    // A plain desktop has nobody to ask: the answer is whether the sound
    // server can be reached. When it cannot, the sound settings are where
    // the user can fix it.
    const QPointer<WelcomeWindow> self(this);
    installed<MicrophoneAccess>().requestAccess([self](bool granted) {
        installed<MainLoop>().post([self, granted] {
            if (!self)
                return;
            self->refreshStatus();
            if (!granted && self->m_openSoundSettings)
                self->m_openSoundSettings();
        });
    });
}

void WelcomeWindow::askInputTrust()
{
    installed<InputTrust>().isTrustedWithPrompt();
    refreshStatus();
}

void WelcomeWindow::toggleLogin(bool on)
{
    m_loginItem.set(on);
    // A refused change springs back to the real state.
    m_loginCheck->setChecked(m_loginItem.isEnabled());
}

void WelcomeWindow::closeWindow()
{
    stopPolling();
    m_window->close();
}

void WelcomeWindow::stopPolling()
{
    if (m_statusTimer)
        installed<MainLoop>().cancel(*m_statusTimer);
    m_statusTimer.reset();
}

bool WelcomeWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Polling a hidden window would only cost wake-ups.
    if (watched == m_window.get() && event->type() == QEvent::Close)
        stopPolling();
    return QObject::eventFilter(watched, event);
}

} // namespace talqo
