#include "model/import/RecognizerTrial.h"

#include "recognition/Recognizer.h"

namespace talqo {

ModelImport::Trial recognizerTrial(Recognizer& recognizer)
{
    return [&recognizer](std::filesystem::path model, std::function<void(ModelImport::TrialOutcome)> done) {
        recognizer.tryModel(
            model.string(), [done](const std::string&, double seconds) { done({ std::nullopt, seconds }); },
            [done](const std::string& message) { done({ message, 0 }); });
    };
}

} // namespace talqo
