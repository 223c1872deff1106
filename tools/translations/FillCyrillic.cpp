// Fills every unfinished entry of an Uzbek Cyrillic Linguist file from its
// Uzbek Latin source with Talqo's own orthography engine, leaving
// placeholders, options, key and product names as they are. The result is
// for a person to read through, not the last word.
#include "text/Orthography.h"

#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>

namespace {

using talqo::Script;
using talqo::Orthography::convert;

std::string unescaped(std::string text)
{
    const std::pair<const char*, const char*> entities[]
        = { { "&lt;", "<" }, { "&gt;", ">" }, { "&quot;", "\"" }, { "&apos;", "'" }, { "&amp;", "&" } };
    for (const auto& [entity, plain] : entities) {
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::string(entity).size(), plain);
    }
    return text;
}

std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Written the same in both scripts: placeholders, command-line options (at a
// word's start: a hyphenated Uzbek word is prose) and their values, keys,
// product and format names, file names.
const std::regex& kept()
{
    static const std::regex pattern(
        R"(%[0-9n]|(^|[\s\[(|])--?[A-Za-z][A-Za-z0-9-]*|\b(Ctrl|Alt|Shift|Super|Esc|Escape|Talqo|talqo|Whisper|Hugging Face|GPU|CPU|Vulkan|HTTPS|PEFT|Transformers|BlackHole|Bluetooth|Git LFS|git lfs pull|OWNER/NAME|q5_0|q8_0|f16|latin2027|latin|cyrillic|aggregate|commit|clipboard|hotkey|track)\b|[A-Za-z0-9_-]+\.[A-Za-z0-9_.]+|\+[A-Z]\b)");
    return pattern;
}

std::string cyrillic(const std::string& latin)
{
    std::string out;
    auto position = latin.cbegin();
    for (std::sregex_iterator it(latin.begin(), latin.end(), kept()), end; it != end; ++it) {
        out += convert(std::string(position, (*it)[0].first), Script::cyrillic);
        out += (*it)[0].str();
        position = (*it)[0].second;
    }
    out += convert(std::string(position, latin.cend()), Script::cyrillic);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: talqo_fill_cyrillic talqo_uz_Cyrl.ts\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream read;
    read << in.rdbuf();
    const std::string file = read.str();
    if (!in || file.empty()) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }

    // A source and its translator's notes; escaped text holds no "<".
    static const std::regex message(
        R"(<source>([^<]*)</source>((?:\s|<(?:extracomment|comment|translatorcomment)>[^<]*</(?:extracomment|comment|translatorcomment)>)*)<translation type="unfinished">((?:[^<]|<numerusform>[^<]*</numerusform>)*)</translation>)");
    static const std::regex numerus(R"(<numerusform>[\s\S]*?</numerusform>)");
    std::string out;
    auto position = file.cbegin();
    int filled = 0;
    for (std::sregex_iterator it(file.begin(), file.end(), message), end; it != end; ++it) {
        const std::smatch& found = *it;
        out.append(position, found[0].first);
        const std::string text = escaped(cyrillic(unescaped(found[1].str())));
        const std::string forms = found[3].str();
        std::string body;
        for (std::sregex_iterator form(forms.begin(), forms.end(), numerus); form != std::sregex_iterator(); ++form)
            body += "<numerusform>" + text + "</numerusform>";
        if (body.empty())
            body = text;
        out += "<source>" + found[1].str() + "</source>" + found[2].str() + "<translation>" + body + "</translation>";
        position = found[0].second;
        ++filled;
    }
    out.append(position, file.cend());
    std::ofstream write(argv[1], std::ios::trunc);
    write << out;
    if (!write.flush()) {
        std::cerr << argv[1] << ": cannot be written\n";
        return 1;
    }
    std::cout << filled << " entries filled\n";
    return 0;
}
