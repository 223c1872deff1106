#pragma once

#include "audio/InputDeviceQuery.h"
#include "audio/MicDevice.h"
#include "hotkey/HotKeyConfig.h"
#include "model/ModelCatalogue.h"
#include "ui/DeleteModelAlert.h"
#include "ui/LoginItemHooks.h"
#include "ui/ModelImportHooks.h"
#include "ui/SettingsRefusalAlert.h"

#include <QCoreApplication>
#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QColor;
class QVBoxLayout;
class QComboBox;
class QLabel;
class QPushButton;
class QString;
class QTimer;
class QWidget;

namespace talqo {

class LanguageRow;

class DonationWindow;
class HotKey;
class ModelImportDialog;
class WordsWindow;

// The window that changes the model, the script of the text, the hotkey, the
// microphone, the insertion mode and launch at login; nothing takes effect
// before "Saqlash", but downloading, adding and deleting a model, which act at
// once. The user's words have a window of their own, opened from here.
// Built on the first show() and kept; main thread only.
class SettingsWindow final : public QObject {
    Q_DECLARE_TR_FUNCTIONS(SettingsWindow)

public:
    // Tells the user that the system refused the launch-at-login change; modal.
    using RefusalAlert = std::function<void(QWidget* parent)>;

    struct Hooks {
        LoginItemHooks loginItem;
        // The registered global hotkey: released while a new one is being
        // recorded, so its keys reach this window; null when there is none.
        HotKey* hotkey = nullptr;
        RefusalAlert refusalAlert = SettingsRefusalAlert::show;
        // Brings up the download window for an entry.
        std::function<void(const ModelEntry& entry)> downloadModel;
        // Asks whether to delete a downloaded model; true means delete.
        std::function<bool(QWidget* parent, const std::string& title)> confirmDelete = DeleteModelAlert::ask;
        // Whether a recognition is queued or running: the model in use is not deleted then.
        std::function<bool()> recognising;
        std::vector<ModelEntry> catalogue = ModelCatalogue::entries();
        // Adds fine-tunes from the Hugging Face Hub or a folder; the button is hidden without it.
        ModelImportHooks importing = {};
        // Where the desktop asks the user before Talqo may send keys (a
        // portal): whether it has said yes, and asking again. Both empty
        // elsewhere, and the window shows nothing of it.
        std::function<bool()> keyboardGranted = nullptr;
        std::function<void()> askKeyboard = nullptr;
        // Where speech is recognised: the GPUs the user may choose, the
        // device of the last recognition (or the one the next would use) and
        // the devices dropped as broken. Asked at each show; null offers only
        // "Avtomatik" and "Faqat CPU" and names the processor.
        struct Acceleration {
            std::vector<std::string> devices;
            std::string device = "CPU";
            std::vector<std::string> broken;
        };
        std::function<Acceleration()> acceleration = nullptr;
    };

    SettingsWindow(const HotKeyConfig& hotkey, Hooks hooks);
    ~SettingsWindow() override;

    // Reloads the devices and the stored settings (dropping unsaved edits)
    // and brings the window to the front.
    void show();
    // The hotkey now in force after a save; an open window keeps its edit.
    void update(const HotKeyConfig& hotkey);
    // Called on save with the new hotkey.
    void setOnSave(std::function<void(const HotKeyConfig&)> onSave) { m_onSave = std::move(onSave); }

    // The window once built, else null.
    QWidget* window() const { return m_window.get(); }
    bool isRecording() const { return m_recording; }

protected:
    // Key presses while recording (application-wide, for this window) and its closing.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int W = 460;
    static constexpr int H = 660;

    void build();
    void buildModelSection(QWidget* content);
    void buildScriptSection(QWidget* content);
    void buildHotkeySection(QWidget* content);
    void buildMicrophoneSection(QWidget* content);
    void buildInsertSection(QWidget* content);
    // Donate on the left; cancel (Escape) and save (Return) on the right.
    void buildButtons(QWidget* content);
    static QString defaultMicrophoneItem();
    // The note under the model list, which a screen reader also hears on the list.
    void setModelNote(const QString& text, const QColor& color);
    void refreshHotkeyButton();
    // The device row and its choices, from the hook and the stored preference.
    void showAcceleration();
    // The keyboard permission's button: asking where the desktop has not said yes.
    void refreshKeyboardButton();
    void toggleRecord();
    void startRecording();
    void stopRecording();
    bool handleKey(QObject* receiver, QEvent* event);
    void resetDefault();
    void showMicrophones(std::vector<MicDevice> devices);
    void refreshMicWarning();
    // Lists the catalogue's models, each saying whether it is downloaded, then
    // the imported ones, the one in use selected.
    void showModels();
    // The buttons that fit the selected model: download when it is missing, delete when it is there.
    void refreshModelButtons();
    void downloadSelectedModel();
    void deleteSelectedModel();
    void openImportDialog();
    // The selected model; null when the list is empty.
    const ModelEntry* selectedModel() const;
    void saveAndClose();
    void cancelAndClose();
    void openDonate();

    Hooks m_hooks;
    std::unique_ptr<QWidget> m_window;
    // The window's sections, top to bottom; one row each, so another setting adds a row.
    QVBoxLayout* m_layout = nullptr;
    bool m_recording = false;
    QPushButton* m_hotkeyButton = nullptr;
    QLabel* m_hintLabel = nullptr;
    QComboBox* m_modelPopup = nullptr;
    QPushButton* m_modelDownloadButton = nullptr;
    QPushButton* m_modelDeleteButton = nullptr;
    QPushButton* m_hubButton = nullptr;
    QLabel* m_modelNote = nullptr;
    QComboBox* m_micPopup = nullptr;
    QLabel* m_micWarning = nullptr;
    QComboBox* m_modePopup = nullptr;
    QPushButton* m_keyboardButton = nullptr;
    // While the window is open: the desktop answers its dialog at any time.
    QTimer* m_keyboardPoll = nullptr;
    QCheckBox* m_autoStartCheck = nullptr;
    QComboBox* m_scriptPopup = nullptr;
    QCheckBox* m_normalizeCheck = nullptr;
    QCheckBox* m_speechCheck = nullptr;
    QLabel* m_accelerationLabel = nullptr;
    QComboBox* m_devicePopup = nullptr;
    LanguageRow* m_languageRow = nullptr;
    QLabel* m_brokenNote = nullptr;
    std::vector<MicDevice> m_micList;
    // Whether m_micList holds this opening's answer yet.
    bool m_micListed = false;
    HotKeyConfig m_draftHotkey;
    HotKeyConfig m_savedHotkey;
    std::unique_ptr<DonationWindow> m_donate;
    std::unique_ptr<WordsWindow> m_words;
    // The models the popup lists, in its order.
    std::vector<ModelEntry> m_models;
    // After the window: its own window is a child of the settings window while shown.
    std::unique_ptr<ModelImportDialog> m_importDialog;
    std::function<void(const HotKeyConfig&)> m_onSave;
    // Last, so that it is gone, and with it any answer, before the widgets.
    InputDeviceQuery m_devices;
};

} // namespace talqo
