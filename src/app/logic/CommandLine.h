#pragma once

#include "text/Script.h"

#include <optional>
#include <string>
#include <vector>

namespace talqo {

// What the user asked for on the command line.
struct CommandLine {
    enum class Action {
        // Start the application (or hand the request to the running one).
        run,
        help,
        version,
        // Transcribe files to text files without windows, tray or second-instance check.
        transcribe,
        // Write standard input in a script to standard output, line for line.
        convert,
        // Make a whisper.cpp model of a Whisper fine-tune from the Hub or a folder and install it.
        importModel,
        // List the graphics devices, which one recognition would use and why not the others.
        devices,
    };

    Action action = Action::run;
    // Do what the hotkey does.
    bool toggle = false;
    // Do what Escape does during a take.
    bool cancel = false;
    // Recognise the kept takes again, as the menu's "Qayta tanish" does.
    bool retry = false;
    // Files to transcribe, as given.
    std::vector<std::string> files;
    // A model file to use in place for this run.
    std::optional<std::string> model;
    // Where --transcribe writes its text files.
    std::optional<std::string> outputFolder;
    // The script of --convert, or of --transcribe's texts (--script).
    std::optional<Script> script;
    // What --import-model imports: OWNER/NAME[@REVISION] or a folder, as given.
    std::optional<std::string> importSource;
    // --quantize's weight type ("q5_0", "q8_0", "f16"), checked.
    std::optional<std::string> quantize;
    // Set when the arguments make no sense; the rest is then meaningless.
    std::optional<std::string> error;

    // Reads the arguments after the program name.
    static CommandLine parse(const std::vector<std::string>& arguments);
    // The text of --help.
    static std::string usage();
};

} // namespace talqo
