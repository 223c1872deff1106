#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace talqo {

// Installs a model file the user already has. Away from the main thread it
// checks the file with the recognizer's model file check, links it (same file
// system) or copies it to a temporary beside the final file, checks that copy
// again and renames it over the final name: never a half-copied file there,
// and the old model and a download's partial file stay until then (the
// partial file, of no more use, goes afterwards). One object
// serves one file; its callbacks run on the main loop.
class ModelFileInstaller {
public:
    struct Target {
        // A download's partial file: kept while the installation can fail, removed once it has succeeded.
        std::filesystem::path partPath;
        std::filesystem::path finalPath;

        // The model store's partial and final file.
        static Target model();
    };

    using ProgressHandler = std::function<void(std::int64_t copied, std::int64_t total)>;
    // Receives the user-facing reason when the file is refused or cannot be installed; none on success.
    using FinishHandler = std::function<void(const std::optional<std::string>& failure)>;

    explicit ModelFileInstaller(std::filesystem::path source, Target target = Target::model());
    // Stops a running copy, removes its temporary and delivers no outcome.
    ~ModelFileInstaller();
    ModelFileInstaller(const ModelFileInstaller&) = delete;
    ModelFileInstaller& operator=(const ModelFileInstaller&) = delete;

    // Set on the main thread before start().
    void setOnProgress(ProgressHandler handler);
    void setOnFinish(FinishHandler handler);

    // Main thread, once.
    void start();

    // The message for a file that is no model whisper.cpp can load.
    static std::string notAModelMessage(const std::filesystem::path& source);

private:
    struct State;
    struct Work;

    std::filesystem::path m_source;
    Target m_target;
    std::shared_ptr<State> m_state;
    std::thread m_worker;
};

} // namespace talqo
