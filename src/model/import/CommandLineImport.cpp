#include "model/import/CommandLineImport.h"

#include "core/ProgressLine.h"
#include "core/Translate.h"
#include "model/import/ModelImport.h"
#include "model/import/RecognizerTrial.h"
#include "platform/CommandLineMainLoop.h"
#include "platform/Installed.h"

#include <ostream>
#include <system_error>

namespace talqo {
namespace {

std::string stageName(ModelImport::Stage stage)
{
    switch (stage) {
    case ModelImport::Stage::download:
        return translate("CommandLineImport", "yuklab olinmoqda");
    case ModelImport::Stage::convert:
        return translate("CommandLineImport", "o'girilmoqda");
    case ModelImport::Stage::trial:
        return translate("CommandLineImport", "sinalmoqda");
    }
    return "";
}

} // namespace

int importModelFromCommandLine(const std::string& source, ModelWeightType type, const std::string& hubBase,
    HttpTransferFactory makeTransfer, Recognizer& recognizer, std::ostream& out, std::ostream& err, bool progressLine)
{
    ImportRequest request;
    request.weightType = type;
    request.hubBase = hubBase;
    std::error_code error;
    if (std::filesystem::is_directory(source, error)) {
        request.source = std::filesystem::path(source);
    } else if (const auto repository = HubRepositoryId::parse(source)) {
        request.source = *repository;
    } else {
        err << "talqo: "
            << withValues(
                   translate("CommandLineImport", "\"%1\" na papka, na OWNER/NAME[@REVIZIYA] ko'rinishidagi repozitoriy"),
                   { source })
            << "\n";
        return 1;
    }

    CommandLineMainLoop loop;
    const Install<MainLoop> installLoop(loop);
    ProgressLine line(err, progressLine);
    bool finished = false;
    std::optional<std::string> failure;

    ModelImport import(std::move(request), std::move(makeTransfer), recognizerTrial(recognizer));
    import.setOnProgress([&](ModelImport::Stage stage, std::int64_t done, std::int64_t total) {
        line.show(import.modelId(), stageName(stage), total > 0 ? static_cast<double>(done) / total : 0.0);
    });
    import.setOnWaiting([&] { line.show(import.modelId(), translate("CommandLineImport", "internet kutilmoqda"), 0.0); });
    import.setOnFinish([&](const std::optional<std::string>& outcome) {
        failure = outcome;
        finished = true;
    });
    import.start();
    loop.runUntil([&finished] { return finished; });
    line.clear();
    if (failure) {
        err << "talqo: " << *failure << '\n';
        return 1;
    }
    out << import.modelPath().string() << '\n';
    return 0;
}

} // namespace talqo
