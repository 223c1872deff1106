#pragma once

#include "model/import/ImportProbe.h"
#include "model/import/ModelImport.h"
#include "ui/ModelImportHooks.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

class QColor;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace talqo {

class ModelProgressBar;

// The dialog that adds a Whisper fine-tune from the Hugging Face Hub or a
// folder: it tells what a source holds before anything large is fetched,
// then imports it with its stages' progress, and on success offers to use
// the new model. A failure leaves the model in use chosen. Built on the first
// show() and kept; main thread only.
class ModelImportDialog final : public QObject {
    Q_DECLARE_TR_FUNCTIONS(ModelImportDialog)

public:
    // chosenId: the model the user chose to use; none when closed without.
    using ClosedHandler = std::function<void(const std::optional<std::string>& chosenId)>;

    explicit ModelImportDialog(ModelImportHooks hooks);
    ~ModelImportDialog() override;

    // Shows the dialog over parent, modal to it; an import under way goes on.
    void show(QWidget* parent);
    void setOnClosed(ClosedHandler handler) { m_onClosed = std::move(handler); }

    // The window once built, else null.
    QWidget* window() const { return m_window.get(); }

protected:
    // A close request cancels what runs.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int W = 480;
    static constexpr int H = 310;

    void build();
    // The source the line names; the message why not when it names none.
    std::variant<std::variant<HubRepositoryId, std::filesystem::path>, QString> source() const;
    ModelWeightType weightType() const;
    void chooseFolder();
    void check();
    void probed(ImportProbe::Outcome outcome);
    void add();
    void progress(ModelImport::Stage stage, std::int64_t done, std::int64_t total);
    void finished(const std::optional<std::string>& failure);
    void cancelOrClose();
    void use();
    // Return: the step that comes next.
    void confirm();
    void close(std::optional<std::string> chosenId);
    void setResult(const QString& text, const QColor& color);
    // The controls that fit the state.
    void updateControls();

    ModelImportHooks m_hooks;
    ImportProbe m_probe;
    // The last import, kept after its end until the next one.
    std::unique_ptr<ModelImport> m_import;
    bool m_importing = false;
    bool m_probing = false;
    // The last check found an importable model: Return adds it.
    bool m_found = false;
    // The id of the model made, once an import has succeeded.
    std::optional<std::string> m_made;
    ClosedHandler m_onClosed;

    std::unique_ptr<QWidget> m_window;
    QLineEdit* m_sourceEdit = nullptr;
    QPushButton* m_folderButton = nullptr;
    QComboBox* m_typePopup = nullptr;
    QLabel* m_resultLabel = nullptr;
    ModelProgressBar* m_bar = nullptr;
    QLabel* m_stageLabel = nullptr;
    QPushButton* m_checkButton = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_useButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};

} // namespace talqo
