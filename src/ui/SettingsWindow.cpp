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
#include "ui/WideButton.h"
#include "ui/WordsWindow.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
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

using UiLayout::systemFont;

// The least widths of the design's buttons, which grow with their texts.
constexpr int kHotkeyWidth = 230;
constexpr int kResetWidth = 170;
constexpr int kCornerButtonWidth = 154;
constexpr int kFooterButtonWidth = 96;
constexpr int kDonateWidth = 150;
// The room between two sections, at the design's font.
constexpr int kSectionGap = 10;

QString hintText()
{
    return SettingsWindow::tr("Kamida bitta modifikator (Ctrl, Alt, Shift, Super) kerak.");
}

QString modelNoteText()
{
    return SettingsWindow::tr("Tanlangan model keyingi diktovkadan ishlaydi.");
}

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
    made->setFont(systemFont(UiLayout::kBodySize, QFont::DemiBold));
    return made;
}

// A heading with a button at the right end of its row.
QHBoxLayout* headingRow(QLabel* title, QPushButton* button)
{
    auto* row = new QHBoxLayout;
    row->addWidget(title, 1, Qt::AlignBottom);
    row->addWidget(button);
    return row;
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
        m_micPopup->addItem(defaultMicrophoneItem());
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

    UiLayout::refit(m_window.get());
    UiLayout::centre(m_window.get());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

QString SettingsWindow::defaultMicrophoneItem()
{
    return tr("(tizim standarti)");
}

void SettingsWindow::build()
{
    m_window = std::make_unique<QWidget>(
        nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_window->setWindowTitle(tr("Talqo — Sozlamalar"));
    m_window->installEventFilter(this);
    QWidget* content = m_window.get();
    m_layout = new QVBoxLayout(content);
    UiLayout::setWindowMargins(m_layout);
    m_layout->setSpacing(4);
    buildModelSection(content);
    buildScriptSection(content);
    m_layout->addWidget(m_languageRow = new LanguageRow(content));
    buildHotkeySection(content);
    buildMicrophoneSection(content);
    buildInsertSection(content);
    m_layout->addStretch(1);
    buildButtons(content);
    UiLayout::fitToLayout(content, QSize(W, H));
}

void SettingsWindow::buildModelSection(QWidget* content)
{
    QLabel* title = heading(tr("Model"), content, "modelTitle");
    m_layout->addWidget(title);

    m_modelPopup = new QComboBox(content);
    m_modelPopup->setObjectName(QStringLiteral("modelPopup"));
    m_modelPopup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_modelPopup->setMinimumContentsLength(20);
    title->setBuddy(m_modelPopup);
    m_layout->addWidget(m_modelPopup);
    connect(m_modelPopup, &QComboBox::currentIndexChanged, this, [this] {
        setModelNote(modelNoteText(), UiLayout::secondaryColor(m_window.get()));
        refreshModelButtons();
    });

    m_modelDownloadButton = new QPushButton(tr("Yuklab olish"), content);
    m_modelDownloadButton->setObjectName(QStringLiteral("modelDownloadButton"));
    m_modelDownloadButton->setAccessibleName(tr("Tanlangan modelni yuklab olish"));
    connect(m_modelDownloadButton, &QPushButton::clicked, this, &SettingsWindow::downloadSelectedModel);

    m_modelDeleteButton = new QPushButton(tr("O'chirish"), content);
    m_modelDeleteButton->setObjectName(QStringLiteral("modelDeleteButton"));
    m_modelDeleteButton->setAccessibleName(tr("Tanlangan modelni o'chirish"));
    connect(m_modelDeleteButton, &QPushButton::clicked, this, &SettingsWindow::deleteSelectedModel);

    m_hubButton = new QPushButton(tr("Hugging Face'dan qo'shish…"), content);
    m_hubButton->setObjectName(QStringLiteral("hubButton"));
    m_hubButton->setVisible(m_hooks.importing.available());
    connect(m_hubButton, &QPushButton::clicked, this, &SettingsWindow::openImportDialog);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_modelDownloadButton);
    buttons->addWidget(m_modelDeleteButton);
    buttons->addStretch(1);
    buttons->addWidget(m_hubButton);
    m_layout->addLayout(buttons);

    m_modelNote = UiLayout::note(modelNoteText(), content, QStringLiteral("modelNote"));
    m_layout->addWidget(m_modelNote);
}

void SettingsWindow::setModelNote(const QString& text, const QColor& color)
{
    m_modelNote->setText(text);
    UiLayout::setTextColor(m_modelNote, color);
    m_modelPopup->setAccessibleDescription(text);
    UiLayout::refit(m_window.get());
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
    setModelNote(modelNoteText(), UiLayout::secondaryColor(m_window.get()));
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
        setModelNote(tr("Bu model hozir ishlatilmoqda — matnga o'girish tugagach o'chiring."), UiLayout::kErrorRed);
        return;
    }
    if (!m_hooks.confirmDelete(m_window.get(), entry->title))
        return;
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) {
        //: %1 is the system's reason.
        setModelNote(tr("O'chirib bo'lmadi: %1").arg(QString::fromStdString(error.message())), UiLayout::kErrorRed);
        return;
    }
    TovraLog::write("sozlamalar: model o'chirildi — " + path.string());
    const int index = m_modelPopup->currentIndex();
    showModels();
    m_modelPopup->setCurrentIndex(index);
}

void SettingsWindow::buildScriptSection(QWidget* content)
{
    m_layout->addSpacing(kSectionGap);
    QLabel* title = heading(tr("Yozuv"), content, "scriptTitle");
    // The dictionary, the replacements and the spoken punctuation are about the text too.
    auto* words = new WideButton(tr("Lug'at va buyruqlar\u2026"), kCornerButtonWidth, content);
    words->setObjectName(QStringLiteral("wordsButton"));
    words->setToolTip(tr("Shaxsiy lug'at, almashtirishlar va aytilgan tinish belgilari."));
    words->setAccessibleDescription(words->toolTip());
    m_layout->addLayout(headingRow(title, words));
    connect(words, &QPushButton::clicked, this, [this] { m_words->show(); });

    m_scriptPopup = new QComboBox(content);
    m_scriptPopup->setObjectName(QStringLiteral("scriptPopup"));
    for (const QString& name : { tr("Lotin"), tr("Кирилл"), tr("Yangi lotin (2027-yil alifbosi)") })
        m_scriptPopup->addItem(name);
    title->setBuddy(m_scriptPopup);
    m_layout->addWidget(m_scriptPopup);

    // The other scripts always read the marks; the switch only concerns Latin output.
    m_normalizeCheck = new QCheckBox(tr("Lotin matnida oʻ, gʻ va tutuq belgisini bir xil yozish"), content);
    m_normalizeCheck->setObjectName(QStringLiteral("normalizeCheck"));
    m_layout->addWidget(m_normalizeCheck);
    connect(m_scriptPopup, &QComboBox::currentIndexChanged, m_normalizeCheck,
        [this](int index) { m_normalizeCheck->setEnabled(index == 0); });
}

void SettingsWindow::buildHotkeySection(QWidget* content)
{
    m_layout->addSpacing(kSectionGap);
    QLabel* title = heading(tr("Diktovka tugmasi"), content, "hotkeyTitle");
    m_layout->addWidget(title);

    m_hotkeyButton = new WideButton(QString(), kHotkeyWidth, content);
    m_hotkeyButton->setObjectName(QStringLiteral("hotkeyButton"));
    m_hotkeyButton->setFont(systemFont(UiLayout::kLargeSize, QFont::Medium));
    m_hotkeyButton->setAccessibleName(tr("Diktovka tugmasi"));
    title->setBuddy(m_hotkeyButton);
    connect(m_hotkeyButton, &QPushButton::clicked, this, &SettingsWindow::toggleRecord);

    //: %1 is the default key combination, Ctrl+Alt+D.
    auto* reset
        = new WideButton(tr("Standart (%1)").arg(QString::fromStdString(HotKeyConfig::defaultValue().displayString())),
            kResetWidth, content);
    reset->setObjectName(QStringLiteral("resetButton"));
    reset->setAccessibleName(
        tr("Standart tugmaga qaytarish: %1").arg(QString::fromStdString(HotKeyConfig::defaultValue().displayString())));
    connect(reset, &QPushButton::clicked, this, &SettingsWindow::resetDefault);

    auto* row = new QHBoxLayout;
    row->addWidget(m_hotkeyButton, 1);
    row->addWidget(reset);
    m_layout->addLayout(row);

    m_hintLabel = UiLayout::note(hintText(), content, QStringLiteral("hintLabel"));
    m_layout->addWidget(m_hintLabel);
}

void SettingsWindow::buildMicrophoneSection(QWidget* content)
{
    m_layout->addSpacing(kSectionGap);
    QLabel* title = heading(tr("Mikrofon"), content, "micTitle");
    m_layout->addWidget(title);

    m_micPopup = new QComboBox(content);
    m_micPopup->setObjectName(QStringLiteral("micPopup"));
    m_micPopup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_micPopup->setMinimumContentsLength(20);
    title->setBuddy(m_micPopup);
    m_layout->addWidget(m_micPopup);
    connect(m_micPopup, &QComboBox::currentIndexChanged, this, &SettingsWindow::refreshMicWarning);

    m_micWarning = UiLayout::note(QString(), content, QStringLiteral("micWarning"));
    m_layout->addWidget(m_micWarning);
}

void SettingsWindow::buildInsertSection(QWidget* content)
{
    m_layout->addSpacing(kSectionGap);
    QLabel* title = heading(tr("Matnni kiritish usuli"), content, "modeTitle");
    if (m_hooks.keyboardGranted && m_hooks.askKeyboard) {
        // The desktop's consent dialog again, for a user who refused it or
        // stopped the sharing; it acts at once, as the dialog is the desktop's.
        // It sits in the heading's row, as insertion is what it is for.
        m_keyboardButton = new WideButton(QString(), kCornerButtonWidth, content);
        m_keyboardButton->setObjectName(QStringLiteral("keyboardButton"));
        m_keyboardButton->setToolTip(tr("Ish stoli ruxsat oynasini qayta ochadi."));
        m_keyboardButton->setAccessibleDescription(m_keyboardButton->toolTip());
        m_layout->addLayout(headingRow(title, m_keyboardButton));
        connect(m_keyboardButton, &QPushButton::clicked, this, [this] {
            m_hooks.askKeyboard();
            refreshKeyboardButton();
        });
        m_keyboardPoll = new QTimer(m_keyboardButton);
        m_keyboardPoll->setInterval(1000);
        connect(m_keyboardPoll, &QTimer::timeout, this, &SettingsWindow::refreshKeyboardButton);
    } else {
        m_layout->addWidget(title);
    }

    m_modePopup = new QComboBox(content);
    m_modePopup->setObjectName(QStringLiteral("modePopup"));
    m_modePopup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_modePopup->setMinimumContentsLength(20);
    for (const InsertMode mode : InsertModes::allCases)
        m_modePopup->addItem(qt(InsertModes::label(mode)));
    title->setBuddy(m_modePopup);
    m_layout->addWidget(m_modePopup);

    // The box only records the wish; save applies it.
    m_layout->addSpacing(kSectionGap / 2);
    m_autoStartCheck = new QCheckBox(tr("Kompyuter yonganda avtomatik ishga tushsin"), content);
    m_autoStartCheck->setObjectName(QStringLiteral("autoStartCheck"));
    m_layout->addWidget(m_autoStartCheck);

    m_speechCheck = new QCheckBox(tr("Nutqni aniqlash: shovqin matnga aylanmasin"), content);
    m_speechCheck->setObjectName(QStringLiteral("speechCheck"));
    m_layout->addWidget(m_speechCheck);

    m_accelerationLabel = UiLayout::note(QString(), content, QStringLiteral("accelerationLabel"));
    m_accelerationLabel->setTextFormat(Qt::RichText);
    m_accelerationLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_devicePopup = new QComboBox(content);
    m_devicePopup->setObjectName(QStringLiteral("devicePopup"));
    m_devicePopup->setToolTip(tr("Nutq qaysi qurilmada tanilsin: Avtomatik — avval diskret GPU, "
                                 "keyin integratsiyalashgani, bo'lmasa CPU."));
    m_devicePopup->setAccessibleName(tr("Nutq tanish qurilmasi"));
    m_devicePopup->setAccessibleDescription(m_devicePopup->toolTip());
    m_devicePopup->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_accelerationLabel->setBuddy(m_devicePopup);
    auto* device = new QHBoxLayout;
    device->addWidget(m_accelerationLabel, 1);
    device->addWidget(m_devicePopup);
    m_layout->addSpacing(kSectionGap / 2);
    m_layout->addLayout(device);
    m_brokenNote = UiLayout::note(QString(), content, QStringLiteral("brokenDevicesNote"));
    m_layout->addWidget(m_brokenNote);
}

void SettingsWindow::showAcceleration()
{
    const Hooks::Acceleration facts = m_hooks.acceleration ? m_hooks.acceleration() : Hooks::Acceleration {};
    const QString device = QString::fromStdString(facts.device);
    //: %1 is the device speech is recognised on: a GPU's name or CPU.
    const QString text = tr("⚡ Tezlashtirish: %1").arg(device);
    m_accelerationLabel->setText(EmojiText::html(text.toStdString()));
    m_accelerationLabel->setToolTip(device);
    m_accelerationLabel->setAccessibleName(text.mid(text.indexOf(QLatin1Char(' ')) + 1));

    const DevicePreference stored = Prefs::recognitionDevice();
    const QSignalBlocker blocker(m_devicePopup);
    m_devicePopup->clear();
    m_devicePopup->addItem(tr("Avtomatik"), QStringLiteral("auto"));
    m_devicePopup->addItem(tr("Faqat CPU"), QStringLiteral("cpu"));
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
    //: %1 lists the graphics devices that failed.
    m_brokenNote->setText(broken.isEmpty() ? QString() : tr("⚠ Xato bergani uchun ishlatilmaydi: %1").arg(broken));
    m_brokenNote->setToolTip(broken);
    m_brokenNote->setVisible(!broken.isEmpty());
    UiLayout::refit(m_window.get());
}

void SettingsWindow::buildButtons(QWidget* content)
{
    auto* donate = new WideButton(tr("♥  Donat qilish"), kDonateWidth, content);
    donate->setObjectName(QStringLiteral("donateButton"));
    donate->setAccessibleName(tr("Donat qilish"));
    UiLayout::setTextColor(donate, UiLayout::kHeartPink);
    connect(donate, &QPushButton::clicked, this, &SettingsWindow::openDonate);

    auto* cancel = new WideButton(tr("Bekor qilish"), kFooterButtonWidth, content);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(cancel, &QPushButton::clicked, this, &SettingsWindow::cancelAndClose);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), content), &QShortcut::activated, cancel, &QPushButton::click);

    auto* save = new WideButton(tr("Saqlash"), kFooterButtonWidth, content);
    save->setObjectName(QStringLiteral("saveButton"));
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &SettingsWindow::saveAndClose);
    for (const int key : { Qt::Key_Return, Qt::Key_Enter })
        connect(new QShortcut(QKeySequence(key), content), &QShortcut::activated, save, &QPushButton::click);

    auto* row = new QHBoxLayout;
    row->addWidget(donate);
    row->addStretch(1);
    row->addWidget(cancel);
    row->addWidget(save);
    m_layout->addSpacing(kSectionGap);
    m_layout->addLayout(row);
}

void SettingsWindow::refreshHotkeyButton()
{
    if (!m_hotkeyButton)
        return;
    const QString title = m_recording ? tr("Tugmani bosing…") : QString::fromStdString(m_draftHotkey.displayString());
    m_hotkeyButton->setText(title);
    m_hintLabel->setText(
        m_recording ? tr("Kamida bitta modifikator (Ctrl, Alt, Shift, Super) + tugma. Bekor qilish: Esc") : hintText());
    UiLayout::setTextColor(m_hintLabel, UiLayout::secondaryColor(m_window.get()));
    m_hotkeyButton->setAccessibleDescription(m_hintLabel->text());
}

void SettingsWindow::refreshKeyboardButton()
{
    if (!m_keyboardButton)
        return;
    const bool granted = m_hooks.keyboardGranted();
    m_keyboardButton->setText(granted ? tr("Klaviatura ruxsati ✅") : tr("Klaviatura ruxsati…"));
    m_keyboardButton->setAccessibleName(
        granted ? tr("Klaviatura ruxsati berilgan") : tr("Klaviatura ruxsatini so'rash"));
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
        m_hintLabel->setText(tr("Kamida bitta modifikator (Ctrl, Alt, Shift, Super) kerak!"));
        UiLayout::setTextColor(m_hintLabel, UiLayout::kErrorRed);
        m_hotkeyButton->setAccessibleDescription(m_hintLabel->text());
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
        m_micPopup->addItem(defaultMicrophoneItem());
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
        text = tr("Mikrofonlar qidirilmoqda\u2026");
    } else if (index >= 1 && static_cast<std::size_t>(index) <= m_micList.size()) {
        text = qt(warning(m_micList[static_cast<std::size_t>(index) - 1].kind));
        if (!text.isEmpty())
            color = UiLayout::kWarningOrange;
    } else if (defaultDevice != m_micList.end()) {
        //: %1 is the name of the system's default microphone.
        text = tr("Tizim standarti: %1").arg(QString::fromStdString(defaultDevice->name));
        const QString deviceWarning = qt(warning(defaultDevice->kind));
        if (!deviceWarning.isEmpty()) {
            text += QLatin1Char('\n') + deviceWarning;
            color = UiLayout::kWarningOrange;
        }
    } else {
        text = tr("Mikrofon topilmadi. Qurilma ulanganini tekshiring.");
        color = UiLayout::kErrorRed;
    }
    m_micWarning->setText(text);
    m_micPopup->setAccessibleDescription(text);
    UiLayout::setTextColor(m_micWarning, color);
    // A warning of two lines makes the window taller at once, not on the next pass of the event loop.
    UiLayout::refit(m_window.get());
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
