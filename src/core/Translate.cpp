#include "core/Translate.h"

#include <mutex>
#include <shared_mutex>
#include <vector>

namespace talqo {
namespace {

std::shared_mutex& translatorMutex()
{
    static std::shared_mutex mutex;
    return mutex;
}

Translator& currentTranslator()
{
    static Translator translator;
    return translator;
}

void replaceCount(std::string& text, int n)
{
    const std::string number = std::to_string(n);
    for (std::size_t at = text.find("%n"); at != std::string::npos; at = text.find("%n", at + number.size()))
        text.replace(at, 2, number);
}

} // namespace

std::string translate(const char* context, const char* source, const char* disambiguation, int n)
{
    std::string text;
    {
        std::shared_lock lock(translatorMutex());
        if (const Translator& translator = currentTranslator())
            text = translator(context, source, disambiguation, n);
    }
    if (text.empty())
        text = source;
    if (n >= 0)
        replaceCount(text, n);
    return text;
}

void installTranslator(Translator translator)
{
    std::unique_lock lock(translatorMutex());
    currentTranslator() = std::move(translator);
}

std::string withValues(std::string_view text, std::initializer_list<std::string_view> values)
{
    const std::vector<std::string_view> given(values);
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const std::size_t index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < given.size()) {
                filled += given[index];
                ++i;
                continue;
            }
        }
        filled += text[i];
    }
    return filled;
}

} // namespace talqo
