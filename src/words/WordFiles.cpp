/*
 * Loads and saves the two word files and imports entries from a file of the user's choice. Every
 * read goes through one size-limited reader, and the parsers split its bytes into entries or rules
 * and skipped lines for the log. Loading answers a failure with a log line and an empty list,
 * whereas importing and saving hand the reason back to the caller.
 */
#include "words/WordFiles.h"

#include "core/TovraLog.h"
#include "core/Translate.h"
#include "platform/AppPaths.h"
#include "platform/AtomicFile.h"
#include "platform/Installed.h"
#include "text/Unicode.h"
#include "words/PersonalDictionary.h"
#include "words/Replacements.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace talqo::WordFiles {
namespace {

namespace fs = std::filesystem;

fs::path folder()
{
    return installed<AppPaths>().configFolder() / "Talqo";
}

// No text with an empty failure means the file does not exist; no text with a failure says why.
// Empty text is a successful read of an empty file.
struct Read {
    std::optional<std::string> text;
    std::string failure;
};

Read readSmallFile(const fs::path& path)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error)
        return Read { std::nullopt, error == std::errc::no_such_file_or_directory ? std::string() : error.message() };
    // Checked before any content is loaded; a file of exactly 1048576 bytes still passes.
    if (size > kLargestFile)
        return Read { std::nullopt, translate("WordFiles", "fayl juda katta") };
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Read { std::nullopt, translate("WordFiles", "fayl ochilmadi") };
    std::ostringstream bytes;
    // For an empty file this insertion sets failbit on bytes, but str() is still empty text and
    // the read succeeds.
    bytes << in.rdbuf();
    if (in.bad())
        return Read { std::nullopt, "fayl o'qilmadi" };
    return Read { bytes.str(), {} };
}

void logSkipped(std::string_view file, const std::vector<std::string>& skipped)
{
    for (const std::string& line : skipped)
        TovraLog::write(std::string(file) + ": " + line + " \u2014 o'tkazib yuborildi");
}

std::string save(const fs::path& path, const std::string& text)
{
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error)
        return path.parent_path().string() + ": " + error.message();
    return AtomicFile::write(path, text);
}

} // namespace

fs::path dictionaryPath()
{
    return folder() / "dictionary.txt";
}

fs::path replacementsPath()
{
    return folder() / "replacements.tsv";
}

std::vector<std::string> dictionary()
{
    const Read read = readSmallFile(dictionaryPath());
    if (!read.failure.empty())
        TovraLog::write("lug'at: " + dictionaryPath().string() + " o'qilmadi: " + read.failure);
    // A missing file arrives here without a failure, so it gives an empty list and nothing in the
    // log.
    if (!read.text)
        return {};
    PersonalDictionary::Parsed parsed = PersonalDictionary::parse(*read.text);
    logSkipped("dictionary.txt", parsed.skipped);
    // A member is not moved by a plain return, so without std::move the whole list would be
    // copied.
    return std::move(parsed.entries);
}

std::string saveDictionary(const std::vector<std::string>& entries)
{
    return save(dictionaryPath(), PersonalDictionary::format(entries));
}

std::vector<Replacement> replacements()
{
    const Read read = readSmallFile(replacementsPath());
    if (!read.failure.empty())
        TovraLog::write("almashtirishlar: " + replacementsPath().string() + " o'qilmadi: " + read.failure);
    if (!read.text)
        return {};
    Replacements::Parsed parsed = Replacements::parse(*read.text);
    logSkipped("replacements.tsv", parsed.skipped);
    return std::move(parsed.rules);
}

std::string saveReplacements(const std::vector<Replacement>& rules)
{
    return save(replacementsPath(), Replacements::format(rules));
}

Imported importEntries(const fs::path& file)
{
    const Read read = readSmallFile(file);
    // Unlike in the loaders, a missing file is a failure here and gets its own message.
    if (!read.text)
        return Imported { {}, read.failure.empty() ? translate("WordFiles", "fayl topilmadi") : read.failure };
    // A zero byte is itself valid UTF-8, so the next test cannot be relied on to catch it.
    if (read.text->find('\0') != std::string::npos)
        return Imported { {}, translate("WordFiles", "bu matn fayli emas") };
    if (Unicode::validUtf8(*read.text) != *read.text)
        return Imported { {}, "fayl UTF-8 da emas" };
    PersonalDictionary::Parsed parsed = PersonalDictionary::parse(*read.text);
    logSkipped("import", parsed.skipped);
    if (parsed.entries.empty())
        return Imported { {}, translate("WordFiles", "faylda so'z topilmadi") };
    return Imported { std::move(parsed.entries), {} };
}

} // namespace talqo::WordFiles
