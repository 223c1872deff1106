#include "app/logic/CommandLine.h"
#include "app/logic/InstanceRequest.h"
#include "app/logic/InstanceSocket.h"
#include "app/logic/ToggleCommand.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/AppIcon.h"
#include "app/shell/SignalWatcher.h"
#include "app/shell/SingleInstance.h"
#include "app/shell/Translations.h"
#include "core/TovraLog.h"
#include "core/Translate.h"
#include "filetranscribe/CommandLineTranscriber.h"
#include "model/ModelStore.h"
#include "model/convert/ModelWeightType.h"
#include "model/hub/HubAddress.h"
#include "model/import/CommandLineImport.h"
#include "platform/Environment.h"
#include "platform/linux/CommandLinePlatform.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/LinuxSession.h"
#include "recognition/DeviceReport.h"
#include "recognition/PrefsDevice.h"
#include "recognition/RecognitionDevices.h"
#include "recognition/WhisperRecognizer.h"
#include "text/PrefsScript.h"
#include "text/ScriptFilter.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace talqo;

// talqo --transcribe: no display, no tray, no instance check.
int transcribe(const CommandLine& line)
{
    CommandLinePlatform platform;
    TranscribeRequest request;
    request.files.assign(line.files.begin(), line.files.end());
    if (line.outputFolder)
        request.outputDir = *line.outputFolder;
    if (line.model)
        request.model = *line.model;
    request.script = line.script.value_or(Prefs::script());
    request.normalizeLatin = Prefs::normalizeLatin();
    return transcribeFromCommandLine(request, platform.mediaReaders(), WhisperRecognizer::shared(), std::cout,
        std::cerr, ::isatty(STDERR_FILENO) == 1);
}

// talqo --import-model: no display, no tray, no instance check.
int importModel(const CommandLine& line)
{
    CommandLinePlatform platform;
    // The Hub's own clients take a mirror from HF_ENDPOINT; the transfer refuses anything but HTTPS.
    const char* endpoint = std::getenv("HF_ENDPOINT");
    std::string base = endpoint && *endpoint ? endpoint : HubAddress::kDefaultBase;
    while (base.ends_with('/'))
        base.pop_back();
    return importModelFromCommandLine(*line.importSource,
        parseWeightType(line.quantize.value_or("q5_0")).value_or(ModelWeightType::q5_0), base, platform.httpTransfers(),
        WhisperRecognizer::shared(), std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}

// talqo --devices: what recognition would run on, and why not elsewhere.
int listDevices()
{
    CommandLinePlatform platform;
    std::cout << deviceReport(currentDeviceChoice(), Prefs::recognitionDevice());
    return 0;
}

// talqo --convert: a text filter, no display, no settings.
int convert(const CommandLine& line)
{
    if (ScriptFilter::run(std::cin, std::cout, line.script.value_or(Script::latin)))
        return 0;
    std::cerr << "talqo: " << translate("main", "matn standart chiqishga yozilmadi") << "\n";
    return 1;
}

std::filesystem::path workingFolder()
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::filesystem::path("/") : folder;
}

// Qt's arguments with the platform the session plan forces; they must
// outlive the QApplication.
std::vector<char*> qtArguments(int argc, char** argv, std::string& platform)
{
    std::vector<char*> arguments(argv, argv + argc);
    if (!platform.empty()) {
        static char option[] = "-platform";
        arguments.insert(arguments.begin() + 1, { option, platform.data() });
    }
    arguments.push_back(nullptr);
    return arguments;
}

// The tray application until "Chiqish" or a termination signal.
int run(int argc, char** argv, const CommandLine& line, Translations& translations)
{
    SessionFacts facts = LinuxSession::facts();
    std::string platformName = SessionPlans::choose(facts).qtPlatform;
    std::vector<char*> arguments = qtArguments(argc, argv, platformName);
    int argumentCount = static_cast<int>(arguments.size()) - 1;
    QApplication application(argumentCount, arguments.data());
    translations.installInto(application);
    QApplication::setApplicationName(QStringLiteral("Talqo"));
    QApplication::setApplicationVersion(QStringLiteral(TALQO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("talqo"));
    // A tray application: closing a window must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(AppIcon::icon());

    const InstanceRequest request = InstanceRequest::fromCommandLine(line, workingFolder());
    std::unique_ptr<AppDelegate> delegate;
    std::optional<SingleInstance> instance;
    const std::optional<std::filesystem::path> socketPath = InstanceSocket::path();
    if (socketPath) {
        instance.emplace(*socketPath);
        const auto handler = [&delegate](const InstanceRequest& later) {
            if (delegate)
                delegate->handle(later);
        };
        switch (instance->start(request, handler)) {
        case SingleInstance::Outcome::handedOver:
            if (line.model)
                std::cerr << "talqo: " << translate("main", "--model ishlab turgan nusxaga ta'sir qilmaydi") << "\n";
            return 0;
        case SingleInstance::Outcome::failed:
            std::cerr << "talqo: "
                      << withValues(
                             translate("main", "ishlab turgan nusxa javob bermadi (%1)"), { socketPath->string() })
                      << "\n";
            return 1;
        case SingleInstance::Outcome::listening:
            break;
        }
    }

    // The portal answers over the session bus, which needs the application;
    // a second instance hands over without asking it.
    LinuxSession::askPortal(facts);
    const SessionPlan plan = SessionPlans::choose(facts);
    LinuxPlatform platform(plan);
    TovraLog::write("talqo ishga tushdi");
    TovraLog::write(plan.logLine());
    if (!socketPath)
        TovraLog::write("instance: shaxsiy soket papkasi yo'q — nusxalar tekshirilmaydi");
    if (line.model)
        ModelStore::useFileForThisRun(*line.model);

    const bool onXWayland = plan.session == SessionType::wayland && plan.qtPlatform == "xcb";
    delegate = std::make_unique<AppDelegate>(
        platform.mediaReaders(), platform.fileDialogs(),
        [transfers = platform.httpTransfers()](const ModelEntry& entry) {
            return std::make_unique<ModelDownloader>(transfers, ModelDownloader::Target::entry(entry));
        },
        onXWayland ? PanelOverlay::Stacking::unmanaged : PanelOverlay::Stacking::managed, platform.httpTransfers());
    SignalWatcher terminationSignals([&delegate](int signal) {
        TovraLog::write("signal " + std::to_string(signal) + ": chiqish");
        delegate->quit();
    });

    // A Wayland session's keys reach the X11 grab only over X windows: the
    // welcome window tells what to bind in the desktop's shortcuts instead.
    if (plan.session == SessionType::wayland) {
        delegate->setWaylandShortcut(
            ToggleCommand::line(QCoreApplication::applicationFilePath().toStdString(), Environment::value("PATH")));
    }
    delegate->start();
    delegate->handle(request);
    const int status = QApplication::exec();
    delegate->stop();
    delegate.reset();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything says a word: the command line's messages are translated too.
    Translations translations(Translations::chosen());
    translations.installForLogic();
    const CommandLine line = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (line.error) {
        std::cerr << *line.error << '\n';
        return 2;
    }
    switch (line.action) {
    case CommandLine::Action::help:
        std::cout << CommandLine::usage();
        return 0;
    case CommandLine::Action::version:
        std::cout << "talqo " TALQO_VERSION "\n";
        return 0;
    case CommandLine::Action::transcribe:
        return transcribe(line);
    case CommandLine::Action::convert:
        return convert(line);
    case CommandLine::Action::devices:
        return listDevices();
    case CommandLine::Action::importModel: {
        const int status = importModel(line);
        std::fflush(nullptr);
        std::_Exit(status);
    }
    case CommandLine::Action::run:
        break;
    }
    const int status = run(argc, argv, line, translations);
    // A recognition abandoned at quit may still be running inside whisper.cpp
    // on its own thread: the library's static objects must not be destroyed
    // under it, so the process ends without static destructors.
    std::fflush(nullptr);
    std::_Exit(status);
}
