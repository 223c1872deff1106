/*
 * Turns the argument list into a CommandLine that holds either an error or one consistent request.
 * A single pass over the arguments collects flags, values and file names, and rejects unknown,
 * repeated or incomplete options at once. Only then are the collected options checked against each
 * other, in a fixed order of precedence, to pick the action. Nothing is carried out or printed
 * here; the caller gets the result as data, and the help text as a string.
 */
#include "app/logic/CommandLine.h"

#include "core/Translate.h"

#include <string_view>
#include <utility>

namespace talqo {
namespace {

// Splits "--name=value" into the name and the value.
std::pair<std::string_view, std::optional<std::string_view>> splitOption(std::string_view argument)
{
    // Splits at the first "=", so "--model=/a=b" gives the value "/a=b". "--model=" gives an empty
    // value, which differs from no value at all. Both parts are views into the argument and must
    // not outlive it.
    const auto equals = argument.find('=');
    if (equals == std::string_view::npos)
        return { argument, std::nullopt };
    return { argument.substr(0, equals), argument.substr(equals + 1) };
}

// Starts from a fresh CommandLine, so options read before the error are not passed on with it.
CommandLine failed(std::string message)
{
    CommandLine line;
    line.error = "talqo: " + std::move(message);
    return line;
}

} // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& arguments)
{
    CommandLine line;
    bool help = false;
    bool version = false;
    bool devices = false;
    bool transcribe = false;
    bool convert = false;
    bool onlyFiles = false;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" counts as a file name, and after "--" so does an argument that starts with a
        // dash. An empty argument is refused in both cases.
        if (onlyFiles || argument.empty() || argument.front() != '-' || argument == "-") {
            if (argument.empty())
                return failed(translate("CommandLine", "bo'sh fayl nomi"));
            line.files.push_back(argument);
            continue;
        }
        const auto [name, inlineValue] = splitOption(argument);
        // The value of an option that takes one: after "=" or the next argument.
        auto takeValue = [&, inlineValue = inlineValue]() -> std::optional<std::string> {
            // "--model=" counts as a missing value; it does not fall back to the next argument.
            if (inlineValue)
                return inlineValue->empty() ? std::nullopt : std::optional<std::string>(*inlineValue);
            if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                return std::nullopt;
            // Moving i on consumes the value, so the loop does not read it again as a file or an
            // option. The next argument is taken even if it starts with a dash. argument and name
            // still refer to the option itself, so messages built afterwards name the right one.
            return arguments[++i];
        };

        // The options without a value are compared with the whole argument, not with name, so
        // "--toggle=1" matches none of them and ends as an unknown parameter.
        if (argument == "--") {
            onlyFiles = true;
        } else if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (argument == "--devices") {
            devices = true;
        } else if (argument == "--toggle") {
            line.toggle = true;
        } else if (argument == "--cancel") {
            line.cancel = true;
        } else if (argument == "--retry") {
            line.retry = true;
        } else if (argument == "--transcribe") {
            transcribe = true;
        } else if (name == "--model" || name == "--output") {
            // The reference lets both options share one path. The slot is tested before it is
            // filled, which is how a second use is noticed.
            std::optional<std::string>& slot = name == "--model" ? line.model : line.outputFolder;
            if (slot)
                return failed(withValues(translate("CommandLine", "%1 bir martagina berilishi mumkin"), { name }));
            slot = takeValue();
            if (!slot)
                return failed(withValues(translate("CommandLine", "%1 uchun yo'l berilmagan"), { name }));
        } else if (name == "--import-model" || name == "--quantize") {
            std::optional<std::string>& slot = name == "--import-model" ? line.importSource : line.quantize;
            if (slot)
                return failed(withValues(translate("CommandLine", "%1 bir martagina berilishi mumkin"), { name }));
            slot = takeValue();
            if (!slot)
                return failed(name == "--import-model"
                        ? translate("CommandLine", "--import-model uchun OWNER/NAME yoki papka berilmagan")
                        : translate("CommandLine", "--quantize uchun tur: q5_0, q8_0 yoki f16"));
            // The type is checked here, while the import source is stored as given.
            if (name == "--quantize" && *slot != "q5_0" && *slot != "q8_0" && *slot != "f16")
                return failed(translate("CommandLine", "--quantize uchun tur: q5_0, q8_0 yoki f16"));
        } else if (name == "--script" || name == "--convert") {
            // --script and --convert fill the same field, so giving both is refused here as a
            // repeated script, in whichever order they come.
            if (line.script)
                return failed(translate("CommandLine", "yozuv bir martagina berilishi mumkin"));
            const std::optional<std::string> value = takeValue();
            // A missing value and a name that parseScript does not accept both end as nullopt and
            // get the same message.
            line.script = value ? parseScript(*value) : std::nullopt;
            if (!line.script)
                return failed(
                    withValues(translate("CommandLine", "%1 uchun yozuv: latin, cyrillic yoki latin2027"), { name }));
            convert = convert || name == "--convert";
        } else {
            return failed(withValues(translate("CommandLine", "noma'lum parametr: %1 (talqo --help)"), { argument }));
        }
    }

    // Help wins over version, and both win over the conflict checks below, so "--help --devices
    // --toggle" shows the help. Errors found in the loop come first, though: "--help" with an
    // unknown option is still an error.
    if (help) {
        line.action = Action::help;
        return line;
    }
    if (version) {
        line.action = Action::version;
        return line;
    }
    // Must list each other option that can be set by now; a new option has to be added here and to
    // the similar lists below, or it would be silently ignored.
    if (devices) {
        if (transcribe || convert || line.importSource || line.quantize || line.toggle || line.cancel || line.retry
            || line.model || line.outputFolder || line.script || !line.files.empty())
            return failed(translate("CommandLine", "--devices boshqa buyruqlar bilan birga ishlatilmaydi"));
        line.action = Action::devices;
        return line;
    }
    // --quantize is left out of this list because it is the one option that goes with an import.
    // --devices needs no test, as it has returned by now.
    if (line.importSource) {
        if (transcribe || convert || line.toggle || line.cancel || line.retry || line.model || line.outputFolder
            || line.script || !line.files.empty())
            return failed(translate("CommandLine", "--import-model boshqa buyruqlar bilan birga ishlatilmaydi"));
        line.action = Action::importModel;
        return line;
    }
    // An import has returned above, so a type that is still set here was given without one.
    if (line.quantize)
        return failed(translate("CommandLine", "--quantize faqat --import-model bilan ishlaydi"));
    // line.script is not tested, because --convert itself has set it; a separate --script was
    // already refused in the loop.
    if (convert) {
        if (transcribe || line.toggle || line.cancel || line.retry || line.model || line.outputFolder
            || !line.files.empty())
            return failed(translate("CommandLine", "--convert faqat standart kirishdagi matnni o'giradi"));
        line.action = Action::convert;
        return line;
    }
    if (transcribe) {
        // Model, output folder and script may accompany a transcription. The message names just
        // the first clash in the order toggle, cancel, retry: with both --cancel and --retry it
        // names --cancel.
        if (line.toggle || line.cancel || line.retry)
            return failed(withValues(translate("CommandLine", "%1 va %2 birga ishlatilmaydi"),
                { "--transcribe",
                    line.toggle       ? "--toggle"
                        : line.cancel ? "--cancel"
                                      : "--retry" }));
        if (line.files.empty())
            return failed(translate("CommandLine", "--transcribe uchun fayl berilmagan"));
        line.action = Action::transcribe;
        return line;
    }
    // Each is a different press of the running instance; which one was meant is not for us to guess.
    std::vector<std::string> actions;
    for (const auto& [given, option] : { std::pair { line.toggle, "--toggle" }, std::pair { line.cancel, "--cancel" },
             std::pair { line.retry, "--retry" } }) {
        if (given)
            actions.push_back(option);
    }
    if (actions.size() > 1) {
        std::string listed = actions.front();
        // Joins everything but the last option, which becomes %2. For all three, listed is
        // "--toggle, --cancel" and %2 is "--retry"; for two the loop does not run.
        for (std::size_t i = 1; i + 1 < actions.size(); ++i)
            listed += ", " + actions[i];
        return failed(withValues(translate("CommandLine", "%1 va %2 birga ishlatilmaydi"), { listed, actions.back() }));
    }
    // What remains is the ordinary start or a message to the running instance, where neither an
    // output folder nor a script has a use.
    if (line.outputFolder)
        return failed(translate("CommandLine", "--output faqat --transcribe bilan ishlaydi"));
    if (line.script)
        return failed(translate("CommandLine", "--script faqat --transcribe bilan ishlaydi"));
    // action keeps its default here. The line may carry files, a model and at most one of toggle,
    // cancel and retry, or nothing at all.
    return line;
}

// Written by hand, apart from parse(), so a new option or quantize type has to be added in both
// places.
std::string CommandLine::usage()
{
    //: The whole --help text; keep the option names and the columns lined up.
    return translate("CommandLine",
        "Foydalanish:\n"
        "  talqo [--toggle | --cancel | --retry] [--model YO'L] [FAYL…]\n"
        "  talqo --transcribe FAYL… [--output PAPKA] [--model YO'L] [--script YOZUV]\n"
        "  talqo --convert YOZUV < MATN\n"
        "  talqo --import-model OWNER/NAME[@REVIZIYA] | PAPKA [--quantize q5_0|q8_0|f16]\n"
        "  talqo --devices\n"
        "\n"
        "Talqo — o'zbek tili uchun oflayn diktovka. Dastur tizim trayida ishlaydi;\n"
        "har bir foydalanuvchi va displey uchun bitta nusxa ishlaydi, keyingi\n"
        "chaqiruvlar buyruqni ishlab turgan nusxaga uzatadi.\n"
        "\n"
        "  FAYL…               audio yoki video faylni matnga o'girish\n"
        "  --toggle            diktovkani boshlash yoki to'xtatish (hotkey bilan bir xil);\n"
        "                      ish stolining klaviatura sozlamalarida shu buyruqqa\n"
        "                      tugma biriktirish mumkin\n"
        "  --cancel            yozuvni yoki uni tanishni bekor qilish (Escape bilan bir xil)\n"
        "  --retry             tanilmay qolgan yozuvlarni qayta tanish; matn clipboard'ga\n"
        "                      va tarixga yoziladi\n"
        "  --transcribe FAYL…  fayllarni oynasiz, terminalda matnga o'girish\n"
        "  --output PAPKA      --transcribe natijalari yoziladigan papka\n"
        "  --model YO'L        shu ishga tushirishda shu model faylidan foydalanish\n"
        "  --script YOZUV      --transcribe matnlari yozuvi: latin, cyrillic yoki latin2027\n"
        "                      (berilmasa, sozlamalardagi yozuv)\n"
        "  --convert YOZUV     standart kirishdagi matnni shu yozuvga o'girib, standart\n"
        "                      chiqishga yozish\n"
        "  --import-model MANBA\n"
        "                      Hugging Face'dagi Whisper modelini (OWNER/NAME[@REVIZIYA])\n"
        "                      yoki Transformers fayllari papkasini whisper.cpp modeliga\n"
        "                      o'girib o'rnatish; chiqishning oxirgi qatori — model fayli\n"
        "  --quantize TUR      o'girilgan model turi: q5_0 (standart), q8_0 yoki f16\n"
        "  --devices           Talqo ko'rgan GPU'lar, tanish qaysi birida bo'lishi va\n"
        "                      boshqalari nega ishlatilmasligi\n"
        "  --help              shu yordam\n"
        "  --version           versiya\n");
}

} // namespace talqo
