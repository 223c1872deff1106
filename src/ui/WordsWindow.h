#pragma once

#include <QCoreApplication>
#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QWidget;

namespace talqo {

// The words the user means: the personal dictionary given to the model, the
// replacements, punctuation said aloud and the space after a take. Files and
// switches are written only on "Saqlash"; a file that cannot be written keeps
// the window open with the reason. Built on the first show() and kept; main
// thread only.
class WordsWindow final : public QObject {
    Q_DECLARE_TR_FUNCTIONS(WordsWindow)

public:
    // Asks for a text file to add to the dictionary; absent when cancelled.
    using ChooseFile = std::function<std::optional<std::filesystem::path>(QWidget* parent)>;

    explicit WordsWindow(ChooseFile chooseFile = openTextFile);
    ~WordsWindow() override;

    // Reloads the files and the switches (dropping unsaved edits) and brings the window to the front.
    void show();
    // The window once built, else null.
    QWidget* window() const { return m_window.get(); }

    // The desktop's open dialog, for text files.
    static std::optional<std::filesystem::path> openTextFile(QWidget* parent);

private:
    void build();
    void importFile();
    void addRule();
    void removeRule();
    void save();
    void showStatus(const QString& text, bool failure);

    ChooseFile m_chooseFile;
    std::unique_ptr<QWidget> m_window;
    QPlainTextEdit* m_dictionary = nullptr;
    QTableWidget* m_rules = nullptr;
    QCheckBox* m_commandsCheck = nullptr;
    QCheckBox* m_spaceCheck = nullptr;
    QLabel* m_status = nullptr;
    // How much of the dictionary the model took at the last take, when not all of it.
    QLabel* m_fit = nullptr;
};

} // namespace talqo
