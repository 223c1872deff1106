// Conversion speed of the orthography engine: MB/s per direction on a large
// generated text, and the time for one typical 300-character take.

#include "text/Orthography.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using talqo::Script;

// Sentences of the kinds a dictation produces: news, speech, numbers,
// addresses, loans, with the marks recognisers write.
const std::vector<std::string> kLatinSentences = {
    "O'zbekiston Respublikasi Prezidenti Shavkat Mirziyoyev Samarqandda xalqaro forumda ishtirok etdi. ",
    "2023-yil 1-sentabrdan boshlab maktablarda yangi darsliklar joriy etiladi, deya xabar berdi kun.uz. ",
    "Ertaga ertalab soat 8:30 da uchrashamiz, xo'pmi? Men o'g'limni bog'chaga olib boraman. ",
    "Konstitutsiya, ma'no, ta'lim, san'at, qat'iy, Is'hoq va mashhur kompyuter obyekti haqida ma'lumot. ",
    "Inflyatsiya 9,8 foizga tushdi; batafsil https://stat.uz/uz/press-sluzhba sahifasida. ",
};
const std::vector<std::string> kCyrillicSentences = {
    "Ўзбекистон Республикаси Президенти Шавкат Мирзиёев Самарқандда халқаро форумда иштирок этди. ",
    "2023 йил 1 сентябрдан бошлаб мактабларда янги дарсликлар жорий этилади, деб хабар берди kun.uz. ",
    "Эртага эрталаб соат 8:30 да учрашамиз, хўпми? Мен ўғлимни боғчага олиб бораман. ",
    "Конституция, маъно, таълим, санъат, қатъий, Исҳоқ ва машҳур компьютер объекти ҳақида маълумот. ",
    "Инфляция 9,8 фоизга тушди; батафсил https://stat.uz/uz/press-sluzhba саҳифасида. ",
};

// Appends whole sentences in list order until the text holds at least bytes bytes, so the result
// overshoots by less than one sentence and its line break. The list must not be empty when bytes
// is above zero, because the index is taken modulo its size.
std::string generated(const std::vector<std::string>& sentences, std::size_t bytes)
{
    std::string text;
    for (std::size_t i = 0; text.size() < bytes; ++i) {
        text += sentences[i % sentences.size()];
        // A line break follows each seventh sentence. With five sentences the break lands after a
        // different one each time (i = 6, 13, 20, 27, 34 are sentences 1, 3, 0, 2, 4), so the
        // pattern repeats after 35 sentences.
        if (i % 7 == 6)
            text += '\n';
    }
    return text;
}

void convertLarge(benchmark::State& state, const std::vector<std::string>& sentences, Script script)
{
    // Built outside the timed loop. The size counts bytes, not letters: Cyrillic letters take two
    // bytes in UTF-8, so the Cyrillic text of the same size holds fewer letters than the Latin
    // one.
    const std::string text = generated(sentences, 4 << 20);
    // DoNotOptimize keeps the unused result alive for the compiler, which could otherwise drop
    // work whose result nobody reads.
    for (auto _ : state)
        benchmark::DoNotOptimize(talqo::Orthography::convert(text, script));
    // The rate is based on the input size, so MB/s means bytes read, whatever length the converted
    // text has.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void convertTake(benchmark::State& state, Script script)
{
    // About 300 characters, the length of a typical dictated take.
    const std::string take = kLatinSentences[0] + kLatinSentences[2] + kLatinSentences[3];
    for (auto _ : state)
        benchmark::DoNotOptimize(talqo::Orthography::convert(take, script));
    // The label carries the real byte count, since the length of the take follows from the
    // sentences chosen above.
    state.SetLabel(std::to_string(take.size()) + " bytes");
}

} // namespace

// Latin text to Latin script: this case times the normalising of text that is already in the
// target alphabet.
BENCHMARK_CAPTURE(convertLarge, normalise_latin, kLatinSentences, Script::latin)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertLarge, latin_to_cyrillic, kLatinSentences, Script::cyrillic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertLarge, cyrillic_to_latin, kCyrillicSentences, Script::latin)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertLarge, latin_to_latin2027, kLatinSentences, Script::latin2027)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(convertTake, take_to_cyrillic, Script::cyrillic)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(convertTake, take_to_latin2027, Script::latin2027)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
