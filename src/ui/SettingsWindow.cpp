#include "ui/SettingsWindow.h"

#include "audio/MicPreference.h"
#include "core/TovraLog.h"
#include "hotkey/HotKey.h"
#include "hotkey/KeyLabel.h"
#include "insert/PrefsInsertMode.h"
#include "model/ModelStore.h"
#include "platform/Installed.h"
#include "platform/KeyCapture.h"
#include "platform/Keysym.h"
#include "recognition/PrefsDevice.h"
#include "recognition/PrefsSpeechDetection.h"
#include "text/PrefsScript.h"
#include "ui/DonationWindow.h"
#include "ui/EmojiText.h"
#include "ui/LanguageRow.h"
#include "ui/ModelImportDialog.h"
#include "ui/ModelWindowTexts.h"
#include "ui/QtKeyEvent.h"
#include "ui/UiLayout.h"
#include "ui/WordsWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace talqo {
namespace {

using UiLayout::place;
using UiLayout::systemFont;

constexpr int kHotkeyPixelSize = 16;
// The room a push button's frame and margins take from its text.
constexpr int kButtonPadding = 24;

const QString kHint = QStringLiteral("Kamida bitta modifikator (Ctrl, Alt, Shift, Super) kerak.");
const QString kRecordingHint
    = QStringLiteral("Kamida bitta modifikator (Ctrl, Alt, Shift, Super) + tugma. Bekor qilish: Esc");
const QString kModelNote = QStringLiteral("Tanlangan model keyingi diktovkadan ishlaydi.");
const QString kRefusedHint = QStringLiteral("Kamida bitta modifikator (Ctrl, Alt, Shift, Super) kerak!");

// The script popup's entries, in order.
constexpr Script kScripts[] = { Script::latin, Script::cyrillic, Script::latin2027 };

int scriptIndex(Script script)
{
    const auto found = std::find(std::begin(kScripts), std::end(kScripts), script);
    return found == std::end(kScripts) ? 0 : static_cast<int>(found - std::begin(kScripts));
}

QString qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* heading(const QString& text, QWidget* parent, const char* name)
{
    QLabel* made = UiLayout::label(text, parent, name);
    made->setFont(systemFont(13, QFont::DemiBold));
    return made;
}

} // namespace

SettingsWindow::SettingsWindow(const HotKeyConfig& hotkey, Hooks hooks)
    : m_hooks(std::move(hooks))
    , m_draftHotkey(hotkey)
    , m_savedHotkey(hotkey)
    , m_donate(std::make_unique<DonationWindow>())
    , m_words(std::make_unique<WordsWindow>())
{
}

SettingsWindow::~SettingsWindow()
{
    if (m_recording)
        qApp->removeEventFilter(this);
}

void SettingsWindow::update(const HotKeyConfig& hotkey)
{
    m_savedHotkey = hotkey;
    if (!m_window || !m_window->isVisible())
        m_draftHotkey = hotkey;
    refreshHotkeyButton();
}

void SettingsWindow::show()
{
    if (!m_window)
        build();
    stopRecording();
    m_draftHotkey = m_savedHotkey;

    // Listed on a worker: a slow sound server must not hold the window.
    m_micList.clear();
    m_micListed = false;
    {
        const QSignalBlocker blocker(m_micPopup);
        m_micPopup->clear();
        m_micPopup->addItem(QStringLiteral("(tizim standarti)"));
    }
    m_micPopup->setEnabled(false);
    refreshMicWarning();
    m_devices.ask([this](std::vector<MicDevice> devices) { showMicrophones(std::move(devices)); });

    showModels();
    m_languageRow->load();
    m_modePopup->setCurrentIndex(Prefs::insertMode() == InsertMode::slow ? 1 : 0);
    m_autoStartCheck->setChecked(m_hooks.loginItem.isEnabled());
    m_scriptPopup->setCurrentIndex(scriptIndex(Prefs::script()));
    m_normalizeCheck->setChecked(Prefs::normalizeLatin());
    m_speechCheck->setChecked(Prefs::speechDetection());
    showAcceleration();
    refreshHotkeyButton();
    refreshKeyboardButton();
    if (m_keyboardPoll)
        m_keyboardPoll->start();

    if (const QScreen* screen = m_window->screen())
        m_window->move(screen->availableGeometry().center() - m_window->rect().center());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void SettingsWindow::build()
{
    m_window = std::make_unique<QWidget>(
        nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_window->setWindowTitle(QStringLiteral("Talqo — Sozlamalar"));
    m_window->installEventFilter(this);
    // The language row above the fixed-frame sections.
    auto* column = new QVBoxLayout(m_window.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(m_languageRow = new LanguageRow(m_window.get()));
    QWidget* content = new QWidget(m_window.get());
    content->setFixedSize(W, H);
    column->addWidget(content);
    buildModelSection(content);
    buildScriptSection(content);
    buildHotkeySection(content);
    buildMicrophoneSection(content);
    buildInsertSection(content);
    buildButtons(content);
}

void SettingsWindow::buildModelSection(QWidget* content)
{
    place(heading(QStringLiteral("Model"), content, "modelTitle"), 24, 622, 412, 18, H);

    m_modelPopup = new QComboBox(content);
    m_modelPopup->setObjectName(QStringLiteral("modelPopup"));
    place(m_modelPopup, 24, 590, 412, 26, H);
    connect(m_modelPopup, &QComboBox::currentIndexChanged, this, [this] {
        m_modelNote->setText(kModelNote);
        UiLayout::setTextColor(m_modelNote, UiLayout::secondaryColor(m_window.get()));
        refreshModelButtons();
    });

    m_modelDownloadButton = new QPushButton(QStringLiteral("Yuklab olish"), content);
    m_modelDownloadButton->setObjectName(QStringLiteral("modelDownloadButton"));
    place(m_modelDownloadButton, 24, 554, 110, 28, H);
    connect(m_modelDownloadButton, &QPushButton::clicked, this, &SettingsWindow::downloadSelectedModel);

    m_modelDeleteButton = new QPushButton(QStringLiteral("O'chirish"), content);
    m_modelDeleteButton->setObjectName(QStringLiteral("modelDeleteButton"));
    place(m_modelDeleteButton, 142, 554, 92, 28, H);
    connect(m_modelDeleteButton, &QPushButton::clicked, this, &SettingsWindow::deleteSelectedModel);

    m_hubButton = new QPushButton(QStringLiteral("Hugging Face'dan qo'shish…"), content);
    m_hubButton->setObjectName(QStringLiteral("hubButton"));
    place(m_hubButton, 242, 554, 194, 28, H);
    m_hubButton->setVisible(m_hooks.importing.available());
    connect(m_hubButton, &QPushButton::clicked, this, &SettingsWindow::openImportDialog);

    m_modelNote = UiLayout::label(kModelNote, content, QStringLiteral("modelNote"), systemFont(11));
    m_modelNote->setWordWrap(true);
    UiLayout::setTextColor(m_modelNote, UiLayout::secondaryColor(content));
    place(m_modelNote, 24, 520, 412, 28, H);
}

const ModelEntry* SettingsWindow::selectedModel() const
{
    const int index = m_modelPopup->currentIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= m_models.size())
        return nullptr;
    return &m_models[static_cast<std::size_t>(index)];
}

void SettingsWindow::showModels()
{
    const std::optional<std::string> inUse = ModelStore::existingPath();
    const std::string chosen = ModelStore::chosenId();
    // The catalogue, then the models made by importing.
    m_models = m_hooks.catalogue;
    const std::size_t listed = m_models.size();
    for (ModelEntry& entry : ModelStore::importedEntries())
        m_models.push_back(std::move(entry));
    int selected = -1;
    {
        const QSignalBlocker blocker(m_modelPopup);
        m_modelPopup->clear();
        for (std::size_t i = 0; i < m_models.size(); ++i) {
            const ModelEntry& entry = m_models[i];
            const bool downloaded = ModelStore::isDownloaded(entry);
            const QString line
                = i < listed ? ModelWindowTexts::entryLine(entry, downloaded) : ModelWindowTexts::importedLine(entry);
            m_modelPopup->addItem(line);
            m_modelPopup->setItemData(m_modelPopup->count() - 1, line, Qt::ToolTipRole);
            const int index = m_modelPopup->count() - 1;
            // The model recognition uses now; else the chosen one; else the recommended one.
            if (downloaded && inUse == ModelStore::pathOf(entry).string())
                selected = index;
            else if (selected < 0 && entry.id == chosen)
                selected = index;
        }
        UiLayout::widenList(m_modelPopup);
        if (selected < 0) {
            for (std::size_t i = 0; i < m_hooks.catalogue.size(); ++i) {
                if (m_hooks.catalogue[i].id == ModelCatalogue::defaultEntry().id)
                    selected = static_cast<int>(i);
            }
        }
        m_modelPopup->setCurrentIndex(std::max(selected, 0));
    }
    m_modelNote->setText(kModelNote);
    UiLayout::setTextColor(m_modelNote, UiLayout::secondaryColor(m_window.get()));
    refreshModelButtons();
}

void SettingsWindow::openImportDialog()
{
    if (!m_importDialog) {
        m_importDialog = std::make_unique<ModelImportDialog>(m_hooks.importing);
        // The list gains the new model; the one chosen in the dialog is in use already.
        m_importDialog->setOnClosed([this](const std::optional<std::string>&) { showModels(); });
    }
    m_importDialog->show(m_window.get());
}

void SettingsWindow::refreshModelButtons()
{
    const ModelEntry* entry = selectedModel();
    const bool downloaded = entry && ModelStore::isDownloaded(*entry);
    m_modelDownloadButton->setEnabled(entry && !downloaded && m_hooks.downloadModel);
    m_modelDeleteButton->setEnabled(downloaded);
}

void SettingsWindow::downloadSelectedModel()
{
    if (const ModelEntry* entry = selectedModel(); entry && m_hooks.downloadModel) {
        TovraLog::write("sozlamalar: model yuklab olinadi — " + entry->id);
        m_hooks.downloadModel(*entry);
    }
}

void SettingsWindow::deleteSelectedModel()
{
    const ModelEntry* entry = selectedModel();
    if (!entry)
        return;
    const std::filesystem::path path = ModelStore::pathOf(*entry);
    // The file a recognition may be reading now stays until it is done.
    if (ModelStore::existingPath() == path.string() && m_hooks.recognising && m_hooks.recognising()) {
        m_modelNote->setText(QStringLiteral("Bu model hozir ishlatilmoqda — matnga o'girish tugagach o'chiring."));
        UiLayout::setTextColor(m_modelNote, UiLayout::kSystemRed);
        return;
    }
    if (!m_hooks.confirmDelete(m_window.get(), entry->title))
        return;
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) {
        m_modelNote->setText(QStringLiteral("O'chirib bo'lmadi: ") + QString::fromStdString(error.message()));
        UiLayout::setTextColor(m_modelNote, UiLayout::kSystemRed);
        return;
    }
    TovraLog::write("sozlamalar: model o'chirildi — " + path.string());
    const int index = m_modelPopup->currentIndex();
    showModels();
    m_modelPopup->setCurrentIndex(index);
}

void SettingsWindow::buildScriptSection(QWidget* content)
{
    place(heading(QStringLiteral("Yozuv"), content, "scriptTitle"), 24, 488, 412, 18, H);
    // The dictionary, the replacements and the spoken punctuation are about the text too.
    auto* words = new QPushButton(QStringLiteral("Lug'at va buyruqlar\u2026"), content);
    words->setObjectName(QStringLiteral("wordsButton"));
    words->setToolTip(QStringLiteral("Shaxsiy lug'at, almashtirishlar va aytilgan tinish belgilari."));
    place(words, 282, 485, 154, 24, H);
    connect(words, &QPushButton::clicked, this, [this] { m_words->show(); });

    m_scriptPopup = new QComboBox(content);
    m_scriptPopup->setObjectName(QStringLiteral("scriptPopup"));
    for (const QString& name :
        { QStringLiteral("Lotin"), QStringLiteral("Кирилл"), QStringLiteral("Yangi lotin (2027-yil alifbosi)") })
        m_scriptPopup->addItem(name);
    place(m_scriptPopup, 24, 456, 412, 26, H);

    // The other scripts always read the marks; the switch only concerns Latin output.
    m_normalizeCheck = new QCheckBox(QStringLiteral("Lotin matnida oʻ, gʻ va tutuq belgisini bir xil yozish"), content);
    m_normalizeCheck->setObjectName(QStringLiteral("normalizeCheck"));
    place(m_normalizeCheck, 24, 428, 412, 20, H);
    connect(m_scriptPopup, &QComboBox::currentIndexChanged, m_normalizeCheck,
        [this](int index) { m_normalizeCheck->setEnabled(index == 0); });
}

QLabel* SettingsWindow::addNote(QWidget* content, const QString& text, const char* name, int y, int h)
{
    QLabel* made = UiLayout::label(text, content, name, systemFont(11));
    UiLayout::setTextColor(made, UiLayout::secondaryColor(content));
    place(made, 24, y, 412, h, H);
    return made;
}

void SettingsWindow::buildHotkeySection(QWidget* content)
{
    place(heading(QStringLiteral("Diktovka tugmasi"), content, "hotkeyTitle"), 24, 394, 412, 18, H);

    m_hotkeyButton = new QPushButton(content);
    m_hotkeyButton->setObjectName(QStringLiteral("hotkeyButton"));
    place(m_hotkeyButton, 24, 358, 230, 30, H);
    connect(m_hotkeyButton, &QPushButton::clicked, this, &SettingsWindow::toggleRecord);

    auto* reset = new QPushButton(
        QStringLiteral("Standart (%1)").arg(QString::fromStdString(HotKeyConfig::defaultValue().displayString())),
        content);
    reset->setObjectName(QStringLiteral("resetButton"));
    place(reset, 266, 358, 170, 30, H);
    connect(reset, &QPushButton::clicked, this, &SettingsWindow::resetDefault);

    m_hintLabel = addNote(content, kHint, "hintLabel", 336, 16);
}

void SettingsWindow::buildMicrophoneSection(QWidget* content)
{
    place(heading(QStringLiteral("Mikrofon"), content, "micTitle"), 24, 304, 412, 18, H);

    m_micPopup = new QComboBox(content);
    m_micPopup->setObjectName(QStringLiteral("micPopup"));
    place(m_micPopup, 24, 272, 412, 26, H);
    connect(m_micPopup, &QComboBox::currentIndexChanged, this, &SettingsWindow::refreshMicWarning);

    m_micWarning = addNote(content, QString(), "micWarning", 222, 46);
    m_micWarning->setWordWrap(true);
    m_micWarning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void SettingsWindow::buildInsertSection(QWidget* content)
{
    place(heading(QStringLiteral("Matnni kiritish usuli"), content, "modeTitle"), 24, 190, 412, 18, H);

    m_modePopup = new QComboBox(content);
    m_modePopup->setObjectName(QStringLiteral("modePopup"));
    for (const InsertMode mode : InsertModes::allCases)
        m_modePopup->addItem(qt(InsertModes::label(mode)));
    place(m_modePopup, 24, 158, 412, 26, H);
    if (m_hooks.keyboardGranted && m_hooks.askKeyboard) {
        // The desktop's consent dialog again, for a user who refused it or
        // stopped the sharing; it acts at once, as the dialog is the desktop's.
        // It sits in the heading's row, as insertion is what it is for.
        m_keyboardButton = new QPushButton(content);
        m_keyboardButton->setObjectName(QStringLiteral("keyboardButton"));
        m_keyboardButton->setToolTip(QStringLiteral("Ish stoli ruxsat oynasini qayta ochadi."));
        place(m_keyboardButton, 282, 187, 154, 24, H);
        connect(m_keyboardButton, &QPushButton::clicked, this, [this] {
            m_hooks.askKeyboard();
            refreshKeyboardButton();
        });
        m_keyboardPoll = new QTimer(m_keyboardButton);
        m_keyboardPoll->setInterval(1000);
        connect(m_keyboardPoll, &QTimer::timeout, this, &SettingsWindow::refreshKeyboardButton);
    }

    // The box only records the wish; save applies it.
    m_autoStartCheck = new QCheckBox(QStringLiteral("Kompyuter yonganda avtomatik ishga tushsin"), content);
    m_autoStartCheck->setObjectName(QStringLiteral("autoStartCheck"));
    place(m_autoStartCheck, 24, 120, 412, 20, H);

    m_speechCheck = new QCheckBox(QStringLiteral("Nutqni aniqlash: shovqin matnga aylanmasin"), content);
    m_speechCheck->setObjectName(QStringLiteral("speechCheck"));
    place(m_speechCheck, 24, 94, 412, 20, H);

    m_accelerationLabel = UiLayout::label(QString(), content, "accelerationLabel", systemFont(11));
    UiLayout::setTextColor(m_accelerationLabel, UiLayout::secondaryColor(content));
    m_accelerationLabel->setTextFormat(Qt::RichText);
    place(m_accelerationLabel, 24, 66, 220, 18, H);
    m_devicePopup = new QComboBox(content);
    m_devicePopup->setObjectName(QStringLiteral("devicePopup"));
    m_devicePopup->setToolTip(QStringLiteral("Nutq qaysi qurilmada tanilsin: Avtomatik — avval diskret GPU, "
                                             "keyin integratsiyalashgani, bo'lmasa CPU."));
    place(m_devicePopup, 252, 62, 184, 26, H);
    m_brokenNote = addNote(content, QString(), "brokenDevicesNote", 44, 16);
}

void SettingsWindow::showAcceleration()
{
    const Hooks::Acceleration facts = m_hooks.acceleration ? m_hooks.acceleration() : Hooks::Acceleration {};
    const QString device = QString::fromStdString(facts.device);
    const QString text = QStringLiteral("⚡ Tezlashtirish: ") + device;
    const QString shown = m_accelerationLabel->fontMetrics().elidedText(
        text, Qt::ElideRight, m_accelerationLabel->width() - m_accelerationLabel->fontMetrics().height());
    m_accelerationLabel->setText(EmojiText::html(shown.toStdString()));
    m_accelerationLabel->setToolTip(device);

    const DevicePreference stored = Prefs::recognitionDevice();
    const QSignalBlocker blocker(m_devicePopup);
    m_devicePopup->clear();
    m_devicePopup->addItem(QStringLiteral("Avtomatik"), QStringLiteral("auto"));
    m_devicePopup->addItem(QStringLiteral("Faqat CPU"), QStringLiteral("cpu"));
    std::vector<std::string> names = facts.devices;
    // A chosen GPU that is missing now (unplugged, broken) stays listed, so a save keeps the choice.
    if (stored.mode == DevicePreference::Mode::Named
        && std::find(names.begin(), names.end(), stored.name) == names.end())
        names.push_back(stored.name);
    for (const std::string& name : names) {
        const QString label = QString::fromStdString(name);
        m_devicePopup->addItem(label, label);
    }
    const QString current = stored.mode == DevicePreference::Mode::Automatic ? QStringLiteral("auto")
        : stored.mode == DevicePreference::Mode::ProcessorOnly               ? QStringLiteral("cpu")
                                                                             : QString::fromStdString(stored.name);
    m_devicePopup->setCurrentIndex(std::max(0, m_devicePopup->findData(current)));

    QString broken;
    for (const std::string& key : facts.broken)
        broken += (broken.isEmpty() ? QString() : QStringLiteral("; ")) + QString::fromStdString(key);
    m_brokenNote->setText(broken.isEmpty() ? QString()
                                           : m_brokenNote->fontMetrics().elidedText(
                                                 QStringLiteral("⚠ Xato bergani uchun ishlatilmaydi: ") + broken,
                                                 Qt::ElideRight, m_brokenNote->width()));
    m_brokenNote->setToolTip(broken);
    m_brokenNote->setVisible(!broken.isEmpty());
}

void SettingsWindow::buildButtons(QWidget* content)
{
    auto* donate = new QPushButton(QStringLiteral("♥  Donat qilish"), content);
    donate->setObjectName(QStringLiteral("donateButton"));
    UiLayout::setTextColor(donate, UiLayout::kSystemPink);
    place(donate, 24, 10, 150, 30, H);
    connect(donate, &QPushButton::clicked, this, &SettingsWindow::openDonate);

    auto* cancel = new QPushButton(QStringLiteral("Bekor qilish"), content);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    place(cancel, 236, 10, 96, 30, H);
    connect(cancel, &QPushButton::clicked, this, &SettingsWindow::cancelAndClose);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), content), &QShortcut::activated, cancel, &QPushButton::click);

    auto* save = new QPushButton(QStringLiteral("Saqlash"), content);
    save->setObjectName(QStringLiteral("saveButton"));
    save->setDefault(true);
    place(save, 340, 10, 96, 30, H);
    connect(save, &QPushButton::clicked, this, &SettingsWindow::saveAndClose);
    for (const int key : { Qt::Key_Return, Qt::Key_Enter })
        connect(new QShortcut(QKeySequence(key), content), &QShortcut::activated, save, &QPushButton::click);
}

void SettingsWindow::refreshHotkeyButton()
{
    if (!m_hotkeyButton)
        return;
    const QString title
        = m_recording ? QStringLiteral("Tugmani bosing…") : QString::fromStdString(m_draftHotkey.displayString());
    // Ctrl+Alt+Shift+Super+Backspace gets a smaller font rather than a cut.
    m_hotkeyButton->setFont(UiLayout::fittingFont(
        systemFont(kHotkeyPixelSize, QFont::Medium), title, m_hotkeyButton->width() - kButtonPadding, 10));
    m_hotkeyButton->setText(title);
    m_hintLabel->setText(m_recording ? kRecordingHint : kHint);
    UiLayout::setTextColor(m_hintLabel, UiLayout::secondaryColor(m_window.get()));
}

void SettingsWindow::refreshKeyboardButton()
{
    if (!m_keyboardButton)
        return;
    const bool granted = m_hooks.keyboardGranted();
    m_keyboardButton->setText(granted ? QStringLiteral("Klaviatura ruxsati ✅") : QStringLiteral("Klaviatura ruxsati…"));
    m_keyboardButton->setEnabled(!granted);
}

void SettingsWindow::toggleRecord()
{
    if (m_recording)
        stopRecording();
    else
        startRecording();
    refreshHotkeyButton();
}

void SettingsWindow::startRecording()
{
    m_recording = true;
    // Every key press of the application passes here first, before shortcuts
    // and the focused control; only this window's are taken.
    qApp->installEventFilter(this);
    // A grabbed combination never reaches a window: release it while recording.
    if (m_hooks.hotkey)
        m_hooks.hotkey->suspend();
}

void SettingsWindow::stopRecording()
{
    if (!m_recording)
        return;
    m_recording = false;
    qApp->removeEventFilter(this);
    if (m_hooks.hotkey)
        m_hooks.hotkey->apply(m_savedHotkey);
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get() && event->type() == QEvent::Close) {
        stopRecording();
        if (m_keyboardPoll)
            m_keyboardPoll->stop();
    }
    if (m_recording && handleKey(watched, event))
        return true;
    return QObject::eventFilter(watched, event);
}

bool SettingsWindow::handleKey(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    // Each press reaches the platform window first and then the focused
    // widget: act once, at the widget.
    if (!receiver->isWidgetType() || static_cast<QWidget*>(receiver)->window() != m_window.get())
        return false;
    if (type == QEvent::ShortcutOverride) {
        // Accepted, the press goes to the widget instead of firing Return or Escape.
        event->accept();
        return true;
    }
    // Keys with no keysym (or a modifier alone) are swallowed and recording goes on.
    const std::optional<CapturedKey> captured = capturedKeyFrom(*static_cast<QKeyEvent*>(event));
    const std::optional<KeyEvent> key = captured ? installed<KeyCapture>().keyEvent(*captured) : std::nullopt;
    if (!key)
        return true;
    // Escape always ends recording.
    if (key->keysym == Keysym::escape) {
        stopRecording();
        refreshHotkeyButton();
        return true;
    }
    const std::uint32_t modifiers = hotkeyModifiers(key->modifiers);
    if (modifiers == 0) {
        m_hintLabel->setText(kRefusedHint);
        UiLayout::setTextColor(m_hintLabel, UiLayout::kSystemRed);
        return true;
    }
    m_draftHotkey = HotKeyConfig { key->keysym, modifiers, keyLabel(*key) };
    stopRecording();
    refreshHotkeyButton();
    return true;
}

void SettingsWindow::showMicrophones(std::vector<MicDevice> devices)
{
    m_micList = std::move(devices);
    m_micListed = true;
    {
        const QSignalBlocker blocker(m_micPopup);
        m_micPopup->clear();
        m_micPopup->addItem(QStringLiteral("(tizim standarti)"));
        for (const MicDevice& device : m_micList)
            m_micPopup->addItem(QString::fromStdString(device.listLabel()));

        int selected = 0;
        const std::optional<std::string> storedUID = Prefs::micUID();
        if (storedUID) {
            for (std::size_t i = 0; i < m_micList.size(); ++i) {
                if (m_micList[i].uid == *storedUID) {
                    selected = static_cast<int>(i) + 1;
                    break;
                }
            }
            if (selected == 0)
                TovraLog::write("sozlamalar: saqlangan mikrofon topilmadi, standartga qaytildi");
        }
        m_micPopup->setCurrentIndex(selected);
    }
    refreshMicWarning();
    m_micPopup->setEnabled(true);
}

void SettingsWindow::resetDefault()
{
    stopRecording();
    m_draftHotkey = HotKeyConfig::defaultValue();
    refreshHotkeyButton();
}

void SettingsWindow::refreshMicWarning()
{
    const int index = m_micPopup->currentIndex();
    QString text;
    QColor color = UiLayout::secondaryColor(m_window.get());
    const auto isDefault = [](const MicDevice& device) { return device.isDefault; };
    const auto defaultDevice = std::find_if(m_micList.begin(), m_micList.end(), isDefault);
    if (!m_micListed) {
        text = QStringLiteral("Mikrofonlar qidirilmoqda\u2026");
    } else if (index >= 1 && static_cast<std::size_t>(index) <= m_micList.size()) {
        text = qt(warning(m_micList[static_cast<std::size_t>(index) - 1].kind));
        if (!text.isEmpty())
            color = UiLayout::kSystemOrange;
    } else if (defaultDevice != m_micList.end()) {
        text = QStringLiteral("Tizim standarti: ") + QString::fromStdString(defaultDevice->name);
        const QString deviceWarning = qt(warning(defaultDevice->kind));
        if (!deviceWarning.isEmpty()) {
            text += QLatin1Char('\n') + deviceWarning;
            color = UiLayout::kSystemOrange;
        }
    } else {
        text = QStringLiteral("Mikrofon topilmadi. Qurilma ulanganini tekshiring.");
        color = UiLayout::kSystemRed;
    }
    m_micWarning->setText(text);
    UiLayout::setTextColor(m_micWarning, color);
}

void SettingsWindow::saveAndClose()
{
    stopRecording();

    // Before the list has come the choice is the stored one, unchanged.
    const int micIndex = m_micPopup->currentIndex();
    if (micIndex >= 1 && static_cast<std::size_t>(micIndex) <= m_micList.size())
        Prefs::setMicUID(m_micList[static_cast<std::size_t>(micIndex) - 1].uid);
    else if (m_micListed)
        Prefs::setMicUID(std::nullopt);

    // Only a model that is there can be chosen; the list says which are.
    if (const ModelEntry* entry = selectedModel();
        entry && ModelStore::isDownloaded(*entry) && entry->id != ModelStore::chosenId())
        ModelStore::choose(entry->id);

    m_languageRow->save();
    Prefs::setInsertMode(m_modePopup->currentIndex() == 1 ? InsertMode::slow : InsertMode::fast);
    Prefs::setScript(kScripts[std::clamp(m_scriptPopup->currentIndex(), 0, 2)]);
    Prefs::setNormalizeLatin(m_normalizeCheck->isChecked());
    Prefs::setSpeechDetection(m_speechCheck->isChecked());
    const QString device = m_devicePopup->currentData().toString();
    Prefs::setRecognitionDevice(device == QStringLiteral("auto") ? DevicePreference {}
            : device == QStringLiteral("cpu")
            ? DevicePreference { DevicePreference::Mode::ProcessorOnly, "" }
            : DevicePreference { DevicePreference::Mode::Named, device.toStdString() });

    const bool wanted = m_autoStartCheck->isChecked();
    if (wanted != m_hooks.loginItem.isEnabled() && !m_hooks.loginItem.set(wanted)) {
        m_autoStartCheck->setChecked(m_hooks.loginItem.isEnabled());
        m_hooks.refusalAlert(m_window.get());
    }

    m_savedHotkey = m_draftHotkey;
    if (m_onSave)
        m_onSave(m_draftHotkey);

    TovraLog::write("sozlamalar saqlandi: " + m_draftHotkey.displayString() + " mic="
        + Prefs::micUID().value_or("standart") + " mode=" + std::string(InsertModes::caseName(Prefs::insertMode())));
    m_window->close();
}

void SettingsWindow::cancelAndClose()
{
    stopRecording();
    m_draftHotkey = m_savedHotkey;
    m_window->close();
}

void SettingsWindow::openDonate()
{
    m_donate->show();
}

} // namespace talqo
