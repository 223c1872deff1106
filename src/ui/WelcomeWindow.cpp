#include "ui/WelcomeWindow.h"

#include "platform/InputTrust.h"
#include "platform/Installed.h"
#include "platform/MicrophoneAccess.h"
#include "ui/UiLayout.h"
#include "ui/WideButton.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>
#include <chrono>

namespace talqo {
namespace {

using UiLayout::systemFont;

constexpr std::chrono::milliseconds kPollInterval { 1000 };

// The least widths of the design's buttons, which grow with their texts.
constexpr int kButtonWidth = 130;
constexpr int kStartWidth = 120;
constexpr int kIconSide = 72;

const QString kGranted = QStringLiteral("✅");
const QString kNotGranted = QStringLiteral("○");

// Under Wayland: whether the desktop binds the hotkey (then it works over
// every window), or a command must be bound by hand.
QString waylandNoteText(const std::optional<std::string>& desktopHotkey)
{
    const QString bindCommand = WelcomeWindow::tr(
        "Istalgan joyda diktovka qilish uchun quyidagi buyruqni ish stolining klaviatura sozlamalarida qisqa tugmaga "
        "biriktiring.\nGNOME/KDE: Sozlamalar → Klaviatura → Maxsus qisqa tugmalar.");
    if (!desktopHotkey)
        //: %1 is the sentence that says how to bind the command.
        return WelcomeWindow::tr("Wayland seansida diktovka tugmasi faqat X11 oynalari faol bo'lganda ishlaydi. %1")
            .arg(bindCommand);
    if (desktopHotkey->empty())
        //: %1 is the sentence that says how to bind the command.
        return WelcomeWindow::tr("Ish stoli diktovka tugmasini biriktirmadi. %1").arg(bindCommand);
    //: %1 is the key combination the desktop bound, such as Ctrl+Alt+D.
    return WelcomeWindow::tr("Ish stoli diktovka tugmasini (%1) biriktirdi: u har qanday oynada ishlaydi. Uni ish "
                             "stolining qisqa tugmalar sozlamalarida o'zgartirish mumkin.")
        .arg(QString::fromStdString(*desktopHotkey));
}

QString instructionText(const std::string& hotkeyText)
{
    //: %1 is the dictation key combination, such as Ctrl+Alt+D.
    return WelcomeWindow::tr("Istalgan joyda %1 bosing → o'zbekcha gapiring → matn yoziladi.")
        .arg(QString::fromStdString(hotkeyText));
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

    UiLayout::refit(m_window.get());
    UiLayout::centre(m_window.get());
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
    m_window->installEventFilter(this);
    QWidget* content = m_window.get();
    m_layout = new QVBoxLayout(content);
    UiLayout::setWindowMargins(m_layout);
    buildHeading(content);
    m_layout->addSpacing(12);
    buildPermissionRows(content);
    buildFooter(content);
    UiLayout::fitToLayout(content, QSize(W, H));
}

void WelcomeWindow::buildHeading(QWidget* content)
{
    auto* icon = UiLayout::label(QString(), content, "icon");
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(UiLayout::windowIcon(kIconSide));
    icon->setMinimumHeight(kIconSide);
    icon->setAccessibleName(QStringLiteral("Talqo"));
    m_layout->addWidget(icon);

    auto* title
        = UiLayout::label(tr("Xush kelibsiz!"), content, "title", systemFont(UiLayout::kWelcomeSize, QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    m_layout->addWidget(title);

    m_instruction = UiLayout::note(instructionText(m_hotkeyText), content, "instruction");
    m_instruction->setFont(systemFont(UiLayout::kSmallSize));
    m_instruction->setAlignment(Qt::AlignCenter);
    m_layout->addWidget(m_instruction);

    auto* menuHint = UiLayout::emojiLabel(
        tr("Sozlamalar: tizim trayidagi 🎙 ikonkani bosing.").toStdString(), content, "menuHint");
    menuHint->setFont(systemFont(UiLayout::kSmallSize, QFont::Medium));
    menuHint->setAlignment(Qt::AlignCenter);
    menuHint->setWordWrap(true);
    menuHint->setAccessibleName(tr("Sozlamalar: tizim trayidagi mikrofon ikonkasini bosing."));
    m_layout->addWidget(menuHint);
}

void WelcomeWindow::buildPermissionRows(QWidget* content)
{
    const PermissionRow mic
        = addPermissionRow(content, "mic", tr("1. Mikrofon ruxsati"), tr("Ovozingizni eshitish uchun."));
    m_micDot = mic.dot;
    mic.button->setAccessibleName(tr("Mikrofon ruxsatini so'rash"));
    connect(mic.button, &QPushButton::clicked, this, &WelcomeWindow::askMic);

    const PermissionRow input = addPermissionRow(content, "input", inputTitle(), inputNote());
    m_inputDot = input.dot;
    m_inputTitle = input.title;
    m_inputNote = input.note;
    m_inputButton = input.button;
    input.button->setAccessibleName(tr("Klaviatura ruxsatini so'rash"));
    connect(input.button, &QPushButton::clicked, this, &WelcomeWindow::askInputTrust);
}

WelcomeWindow::PermissionRow WelcomeWindow::addPermissionRow(
    QWidget* content, const QString& name, const QString& title, const QString& note)
{
    PermissionRow row;
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    row.dot = UiLayout::label(kNotGranted, content, name + QStringLiteral("Dot"), systemFont(UiLayout::kLargeSize));
    row.dot->setAlignment(Qt::AlignCenter);
    // Room for either glyph, in a larger font too.
    row.dot->setText(kGranted);
    const int granted = row.dot->sizeHint().width();
    row.dot->setText(kNotGranted);
    row.dot->setMinimumWidth(std::max({ 22, granted, row.dot->sizeHint().width() }));
    line->addWidget(row.dot, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    row.title = UiLayout::label(title, content, name + QStringLiteral("Title"), systemFont(1.0, QFont::DemiBold));
    row.title->setWordWrap(true);
    texts->addWidget(row.title);
    row.note = UiLayout::note(note, content, name + QStringLiteral("Note"));
    texts->addWidget(row.note);
    line->addLayout(texts, 1);

    row.button = new WideButton(tr("Ruxsat so'rash"), kButtonWidth, content);
    row.button->setObjectName(name + QStringLiteral("Button"));
    row.button->setAccessibleDescription(note);
    row.title->setBuddy(row.button);
    line->addWidget(row.button, 0, Qt::AlignVCenter);
    m_layout->addLayout(line);
    return row;
}

void WelcomeWindow::buildFooter(QWidget* content)
{
    m_layout->addSpacing(12);
    m_loginCheck = new QCheckBox(tr("Kompyuter yonganda avtomatik ishga tushsin"), content);
    m_loginCheck->setObjectName(QStringLiteral("loginCheck"));
    m_layout->addWidget(m_loginCheck);
    connect(m_loginCheck, &QCheckBox::clicked, this, &WelcomeWindow::toggleLogin);

    // The Wayland block, when the session needs it, goes here.
    m_waylandSlot = m_layout->count();
    m_layout->addStretch(1);

    auto* start = new WideButton(tr("Boshladik!"), kStartWidth, content);
    start->setObjectName(QStringLiteral("startButton"));
    start->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(start);
    m_layout->addLayout(buttons);
    m_startButton = start;
    connect(start, &QPushButton::clicked, this, &WelcomeWindow::closeWindow);
    for (const int key : { Qt::Key_Return, Qt::Key_Enter })
        connect(new QShortcut(QKeySequence(key), content), &QShortcut::activated, start, &QPushButton::click);
    connect(
        new QShortcut(QKeySequence(Qt::Key_Escape), content), &QShortcut::activated, this, &WelcomeWindow::closeWindow);
}

void WelcomeWindow::buildWaylandBlock()
{
    m_waylandBlock = new QWidget(m_window.get());
    m_waylandBlock->setObjectName(QStringLiteral("waylandBlock"));
    auto* block = new QVBoxLayout(m_waylandBlock);
    block->setContentsMargins(0, 8, 0, 0);

    auto* separator = new QFrame(m_waylandBlock);
    separator->setObjectName(QStringLiteral("waylandSeparator"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    block->addWidget(separator);

    QLabel* title = UiLayout::label(tr("Wayland seansi"), m_waylandBlock, "waylandTitle");
    title->setFont(systemFont(1.0, QFont::DemiBold));
    block->addWidget(title);

    m_waylandNote = UiLayout::note(QString(), m_waylandBlock, "waylandNote");
    block->addWidget(m_waylandNote);

    // The command is typed or pasted into the desktop's settings: a field the
    // user can select from, in a fixed font so quotes and spaces show.
    m_waylandCommand = UiLayout::label(QString(), m_waylandBlock, "waylandCommand");
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(systemFont(UiLayout::kSmallSize).pointSizeF());
    m_waylandCommand->setFont(fixed);
    m_waylandCommand->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_waylandCommand->setWordWrap(true);
    m_waylandCommand->setFrameShape(QFrame::StyledPanel);
    m_waylandCommand->setFrameShadow(QFrame::Sunken);
    m_waylandCommand->setMargin(4);
    m_waylandCommand->setBackgroundRole(QPalette::Base);
    m_waylandCommand->setAutoFillBackground(true);
    m_waylandCommand->setAccessibleName(tr("Qisqa tugma uchun buyruq"));

    m_waylandCopy = m_copyButtons.add(
        m_waylandBlock, QStringLiteral("waylandCopy"), [this] { return m_waylandShortcut.value_or(std::string()); },
        kButtonWidth);
    m_waylandCopy->setAccessibleName(tr("Buyruqni nusxalash"));
    auto* command = new QHBoxLayout;
    command->addWidget(m_waylandCommand, 1);
    command->addWidget(m_waylandCopy, 0, Qt::AlignTop);
    block->addLayout(command);

    m_layout->insertWidget(m_waylandSlot, m_waylandBlock);
    QWidget::setTabOrder(m_loginCheck, m_waylandCopy);
    QWidget::setTabOrder(m_waylandCopy, m_startButton);
}

void WelcomeWindow::applyWaylandShortcut()
{
    if (m_waylandShortcut) {
        if (!m_waylandBlock)
            buildWaylandBlock();
        m_waylandNote->setText(waylandNoteText(m_desktopHotkey));
        m_waylandCommand->setText(QString::fromStdString(*m_waylandShortcut));
        // Keys the desktop bound need no command.
        const bool needsCommand = !m_desktopHotkey || m_desktopHotkey->empty();
        m_waylandCommand->setVisible(needsCommand);
        m_waylandCopy->setVisible(needsCommand);
    }
    if (m_waylandBlock)
        m_waylandBlock->setVisible(m_waylandShortcut.has_value());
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
    const InputTrust& trust = installed<InputTrust>();
    const bool trusted = trust.isTrusted();
    // Only a session that can ask (a desktop portal) has anything to grant;
    // elsewhere the row only says whether keys reach other windows.
    const bool canPrompt = trust.canPrompt();
    m_inputButton->setVisible(canPrompt);
    m_inputTitle->setText(canPrompt ? tr("2. Klaviatura ruxsati") : inputTitle());
    m_inputNote->setText(canPrompt ? tr("Tugma ish stoli ruxsat oynasini ochadi.")
            : trusted              ? inputNote()
                                   : tr("Bu seansda ishlamaydi — matn clipboard'da qoladi."));
    m_inputButton->setAccessibleDescription(m_inputNote->text());
    setDotState(m_micDot, micGranted, tr("Mikrofon ruxsati"));
    setDotState(m_inputDot, trusted, m_inputTitle->text());
}

QString WelcomeWindow::inputTitle()
{
    return tr("2. Boshqa oynalarga yozish");
}

QString WelcomeWindow::inputNote()
{
    return tr("Matnni faol oynaga yozish uchun (Ctrl+V).");
}

void WelcomeWindow::setDotState(QLabel* dot, bool granted, const QString& what)
{
    dot->setText(granted ? kGranted : kNotGranted);
    //: %1 names the permission, such as "1. Mikrofon ruxsati".
    dot->setAccessibleName(granted ? tr("%1: berilgan").arg(what) : tr("%1: berilmagan").arg(what));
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
