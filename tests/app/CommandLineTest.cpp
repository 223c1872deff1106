/*
 * Feeds argument lists to the command line parser and checks either the parsed fields or the exact
 * error text. Plain cases are rows in two tables, one for accepted and one for refused lines, and
 * the row's name is traced so that a failure says which case it was. Separate tests cover scripts,
 * model import, cancel and retry, whose fields the table of accepted lines has no columns for. The
 * last test ties the usage text to the options.
 */
#include "app/logic/CommandLine.h"

#include <gtest/gtest.h>

namespace talqo {
namespace {

using Action = CommandLine::Action;
using Strings = std::vector<std::string>;

// arguments leaves out the program name, so an empty list is a plain start. An empty model in a
// row means that the option was not given; an option given with an empty path is an error and
// belongs in the other table.
struct Row {
    const char* name;
    Strings arguments;
    Action action;
    bool toggle;
    Strings files;
    std::optional<std::string> model;
    std::optional<std::string> output;
};

// Options and files may mix: "a.mp3 --toggle" gives both the toggle and one file. The "--" itself
// is dropped and makes file names of what follows, even of "--toggle". Help replaces only the
// action: in its row toggle and files still hold what was read from the line.
const Row kAccepted[] = {
    { "no arguments starts the application", {}, Action::run, false, {}, {}, {} },
    { "toggle", { "--toggle" }, Action::run, true, {}, {}, {} },
    { "files to open", { "a.mp3", "dir/b.wav" }, Action::run, false, { "a.mp3", "dir/b.wav" }, {}, {} },
    { "toggle and a file in any order", { "a.mp3", "--toggle" }, Action::run, true, { "a.mp3" }, {}, {} },
    { "model as the next argument", { "--model", "/m/x.bin" }, Action::run, false, {}, "/m/x.bin", {} },
    { "model after an equals sign", { "--model=/m/x.bin" }, Action::run, false, {}, "/m/x.bin", {} },
    { "after -- every argument is a file", { "--", "--toggle", "-x" }, Action::run, false, { "--toggle", "-x" }, {},
        {} },
    { "help wins over everything else", { "--toggle", "--help", "a" }, Action::help, true, { "a" }, {}, {} },
    { "short help", { "-h" }, Action::help, false, {}, {}, {} },
    { "version", { "--version" }, Action::version, false, {}, {}, {} },
    { "devices", { "--devices" }, Action::devices, false, {}, {}, {} },
    { "transcribe files", { "--transcribe", "a.mp3", "b.mp4" }, Action::transcribe, false, { "a.mp3", "b.mp4" }, {},
        {} },
    { "transcribe with an output folder and a model", { "--transcribe", "a.mp3", "--output", "out", "--model=m.bin" },
        Action::transcribe, false, { "a.mp3" }, "m.bin", "out" },
    { "file names with spaces and Uzbek letters", { "O'zbek tili — dars.mp3" }, Action::run, false,
        { "O'zbek tili — dars.mp3" }, {}, {} },
};

TEST(CommandLineTest, AcceptedLines)
{
    for (const Row& row : kAccepted) {
        SCOPED_TRACE(row.name);
        const CommandLine line = CommandLine::parse(row.arguments);
        // The streamed message is evaluated only when the check fails, which is when error holds a
        // value to dereference. A failed ASSERT also ends the test, so the rows after it are not
        // tried.
        ASSERT_FALSE(line.error) << *line.error;
        EXPECT_EQ(line.action, row.action);
        EXPECT_EQ(line.toggle, row.toggle);
        EXPECT_EQ(line.files, row.files);
        EXPECT_EQ(line.model, row.model);
        EXPECT_EQ(line.outputFolder, row.output);
    }
}

// message is compared whole, with its "talqo: " prefix, so any rewording in the parser has to be
// repeated here.
struct Refused {
    const char* name;
    Strings arguments;
    const char* message;
};

// Conflicts name the options in a fixed order, not as typed: "--retry --cancel" is reported as
// "--cancel va --retry", and with all three given all three are named. A missing value reads the
// same at the end of the line and after an equals sign. "--convert=latin --script cyrillic" counts
// as a script given twice, because both options choose the one script. An option that needs
// another, such as --quantize or --output, is refused without it.
const Refused kRefused[] = {
    { "unknown option", { "--tögle" }, "talqo: noma'lum parametr: --tögle (talqo --help)" },
    { "unknown short option", { "-t" }, "talqo: noma'lum parametr: -t (talqo --help)" },
    { "model without a path at the end", { "--model" }, "talqo: --model uchun yo'l berilmagan" },
    { "model with an empty value", { "--model=" }, "talqo: --model uchun yo'l berilmagan" },
    { "model twice", { "--model", "a", "--model", "b" }, "talqo: --model bir martagina berilishi mumkin" },
    { "output outside transcribe", { "--output", "out" }, "talqo: --output faqat --transcribe bilan ishlaydi" },
    { "transcribe without files", { "--transcribe", "--output", "out" }, "talqo: --transcribe uchun fayl berilmagan" },
    { "transcribe with toggle", { "--transcribe", "a", "--toggle" },
        "talqo: --transcribe va --toggle birga ishlatilmaydi" },
    { "transcribe with cancel", { "--cancel", "--transcribe", "a" },
        "talqo: --transcribe va --cancel birga ishlatilmaydi" },
    { "transcribe with retry", { "--transcribe", "a", "--retry" },
        "talqo: --transcribe va --retry birga ishlatilmaydi" },
    { "toggle with cancel", { "--toggle", "--cancel" }, "talqo: --toggle va --cancel birga ishlatilmaydi" },
    { "retry with cancel, in any order", { "--retry", "--cancel" }, "talqo: --cancel va --retry birga ishlatilmaydi" },
    { "all three with a file", { "--toggle", "--cancel", "a.mp3", "--retry" },
        "talqo: --toggle, --cancel va --retry birga ishlatilmaydi" },
    { "convert with cancel", { "--convert", "latin", "--cancel" },
        "talqo: --convert faqat standart kirishdagi matnni o'giradi" },
    { "empty file name", { "" }, "talqo: bo'sh fayl nomi" },
    { "unknown script", { "--convert", "kirill" }, "talqo: --convert uchun yozuv: latin, cyrillic yoki latin2027" },
    { "script without a value", { "--transcribe", "a", "--script" },
        "talqo: --script uchun yozuv: latin, cyrillic yoki latin2027" },
    { "script twice", { "--convert=latin", "--script", "cyrillic" }, "talqo: yozuv bir martagina berilishi mumkin" },
    { "script outside transcribe", { "--script", "latin" }, "talqo: --script faqat --transcribe bilan ishlaydi" },
    { "convert with files", { "--convert", "latin", "a.txt" },
        "talqo: --convert faqat standart kirishdagi matnni o'giradi" },
    { "convert with transcribe", { "--transcribe", "a.mp3", "--convert", "latin" },
        "talqo: --convert faqat standart kirishdagi matnni o'giradi" },
    { "import without a source", { "--import-model" }, "talqo: --import-model uchun OWNER/NAME yoki papka berilmagan" },
    { "import with an unknown type", { "--import-model", "a/b", "--quantize", "q4_0" },
        "talqo: --quantize uchun tur: q5_0, q8_0 yoki f16" },
    { "import with files", { "--import-model", "a/b", "x.mp3" },
        "talqo: --import-model boshqa buyruqlar bilan birga ishlatilmaydi" },
    { "import with transcribe", { "--transcribe", "x.mp3", "--import-model=a/b" },
        "talqo: --import-model boshqa buyruqlar bilan birga ishlatilmaydi" },
    { "quantize without import", { "--quantize", "q8_0" }, "talqo: --quantize faqat --import-model bilan ishlaydi" },
    { "devices with transcribe", { "--devices", "--transcribe", "a.mp3" },
        "talqo: --devices boshqa buyruqlar bilan birga ishlatilmaydi" },
    { "devices with toggle", { "--toggle", "--devices" },
        "talqo: --devices boshqa buyruqlar bilan birga ishlatilmaydi" },
};

TEST(CommandLineTest, RefusedLinesSayWhy)
{
    for (const Refused& row : kRefused) {
        SCOPED_TRACE(row.name);
        const CommandLine line = CommandLine::parse(row.arguments);
        // Has to be an ASSERT, since the next line dereferences error, which is undefined when it
        // is empty.
        ASSERT_TRUE(line.error);
        EXPECT_EQ(*line.error, row.message);
    }
}

TEST(CommandLineTest, ScriptsForConvertAndTranscribe)
{
    const CommandLine convert = CommandLine::parse({ "--convert", "cyrillic" });
    ASSERT_FALSE(convert.error) << *convert.error;
    EXPECT_EQ(convert.action, Action::convert);
    // --convert and --script fill the same field; the action tells which of them was used.
    EXPECT_EQ(convert.script, Script::cyrillic);

    const CommandLine transcribe = CommandLine::parse({ "--transcribe", "a.mp3", "--script=latin2027" });
    ASSERT_FALSE(transcribe.error) << *transcribe.error;
    EXPECT_EQ(transcribe.action, Action::transcribe);
    EXPECT_EQ(transcribe.script, Script::latin2027);

    EXPECT_EQ(CommandLine::parse({ "--transcribe", "a.mp3" }).script, std::nullopt) << "the setting decides";
    // Help wins over a complete --convert as well, just as it wins over a toggle in the table.
    EXPECT_EQ(CommandLine::parse({ "--convert", "latin", "--help" }).action, Action::help);
}

TEST(CommandLineTest, ImportModelTakesARepositoryOrAFolderAndAType)
{
    const CommandLine hub = CommandLine::parse({ "--import-model", "BlueRaccoon/whisper-small-uz@64ef1f7" });
    ASSERT_FALSE(hub.error) << *hub.error;
    EXPECT_EQ(hub.action, Action::importModel);
    // The revision after the @ stays part of the source: the parser hands the string on unsplit.
    EXPECT_EQ(hub.importSource, "BlueRaccoon/whisper-small-uz@64ef1f7");
    EXPECT_EQ(hub.quantize, std::nullopt) << "the default type is the importer's";
    // The type comes first here and with an equals sign, so this also checks that the two options
    // may stand in any order.
    const CommandLine folder = CommandLine::parse({ "--quantize=q8_0", "--import-model", "./checkpoint" });
    ASSERT_FALSE(folder.error) << *folder.error;
    // A folder arrives unchanged in the same field as a repository name.
    EXPECT_EQ(folder.importSource, "./checkpoint");
    EXPECT_EQ(folder.quantize, "q8_0");
}

TEST(CommandLineTest, CancelAndRetryGoToTheRunningInstance)
{
    const CommandLine cancel = CommandLine::parse({ "--cancel" });
    ASSERT_FALSE(cancel.error) << *cancel.error;
    // Cancel is no action of its own: the line still runs the application and carries a flag, as
    // --toggle does.
    EXPECT_EQ(cancel.action, Action::run);
    EXPECT_TRUE(cancel.cancel);
    EXPECT_FALSE(cancel.retry);
    const CommandLine retry = CommandLine::parse({ "--retry" });
    ASSERT_FALSE(retry.error) << *retry.error;
    EXPECT_TRUE(retry.retry);
    // The flags are independent: asking for a retry must not also switch dictation on or off.
    EXPECT_FALSE(retry.toggle);
}

TEST(CommandLineTest, UsageNamesEveryOption)
{
    const std::string usage = CommandLine::usage();
    // This list is kept by hand, so a new option is checked only once its name is added here. Only
    // the presence of the name is tested, not the text that explains it.
    for (const char* option : { "--toggle", "--cancel", "--retry", "--transcribe", "--output", "--model", "--script",
             "--convert", "--import-model", "--quantize", "--help", "--version" })
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
} // namespace talqo
