/*
 * Converts sample text from Uzbek Cyrillic to Latin through Orthography and compares it with the
 * expected spelling. The table carries the cases and a single test walks it, so covering another
 * rule takes just another row.
 */
#include "text/Orthography.h"

#include "OrthographyCase.h"

#include <gtest/gtest.h>

using talqo::Script;

namespace {

// Context decides many letters. ц is s at the start, at the end or after a consonant (станция,
// stansiya) but ts after a vowel (милиция, militsiya); эпицентр has a vowel before ц and still
// gives episentr, as an exception. Ш becomes SH in АҚШ but Sh in АҚШда, where a small letter
// follows. Letters foreign to Uzbek leave the whole word alone, as in Київ. The marks ʻ in oʻ and
// ʼ for ъ are two different characters, and a lookalike quote in a new row will not compare equal.
const OrthographyCase kRows[] = {
    { "ў ғ қ ҳ", "Ўзбекистон, ғалаба, қишлоқ, ҳаёт", "Oʻzbekiston, gʻalaba, qishloq, hayot" },
    { "ч ш х ж й", "Чорсу, шаҳар, хабар, жой", "Chorsu, shahar, xabar, joy" },
    { "е at the start is ye", "Етти, ер", "Yetti, yer" },
    { "е after a vowel is ye", "поезд, Алиева, Мирзиёев", "poyezd, Aliyeva, Mirziyoyev" },
    { "е after a consonant is e", "келди бет", "keldi bet" },
    { "э is e", "Эртага, поэзия", "Ertaga, poeziya" },
    { "ё ю я", "Ёшлар, юлдуз, янги", "Yoshlar, yulduz, yangi" },
    { "ё after a consonant", "дунё, тайёр", "dunyo, tayyor" },
    { "ц at the start is s", "цирк, цемент", "sirk, sement" },
    { "ц after a consonant is s", "функция, станция, акция", "funksiya, stansiya, aksiya" },
    { "ц after a vowel is ts", "милиция, лицей, конституция", "militsiya, litsey, konstitutsiya" },
    { "ц at the end is s", "Фриц, кварц", "Fris, kvars" },
    { "ц after a prefix is s (dictionary)", "эпицентр", "episentr" },
    { "ь is dropped", "альбом, бульвар, фильм", "albom, bulvar, film" },
    { "ь before е is y", "премьер", "premyer" },
    { "ь before ю я ё leaves their y", "компьютер, Татьяна, бульён", "kompyuter, Tatyana, bulyon" },
    { "ь before о is y", "почтальон, бульон", "pochtalyon, bulyon" },
    { "ъ in Russian words is dropped", "объект, съезд, подъезд", "obyekt, syezd, podyezd" },
    { "ъ in Arabic words is ʼ", "маъно, таълим, санъат, қатъий, Қуръон, масъул",
        "maʼno, taʼlim, sanʼat, qatʼiy, Qurʼon, masʼul" },
    { "ъ after a vowel before ю is ʼ", "маъюс", "maʼyus" },
    { "ъ after ў is not written", "мўъжиза, мўътабар", "moʻjiza, moʻtabar" },
    { "щ is sh", "щётка", "shyotka" },
    { "ы is i", "Рыбаков", "Ribakov" },
    { "сҳ is sʼh", "Исҳоқ, асҳоб", "Isʼhoq, asʼhob" },
    { "шҳ is shh", "машҳур, Тошҳовли", "mashhur, Toshhovli" },
    { "capitals of digraphs follow the word", "Шаҳар, ШАҲАР, Чорсу, ЧОРСУ, Ўрик, ЎРИК",
        "Shahar, SHAHAR, Chorsu, CHORSU, Oʻrik, OʻRIK" },
    { "abbreviations", "АҚШ, МДҲ, ЎзР, ТошДУ", "AQSH, MDH, OʻzR, ToshDU" },
    { "abbreviations with a suffix", "АҚШда, ТошДУда", "AQShda, ToshDUda" },
    { "dictionary: months", "сентябрь, октябрда, январьдан, январдан", "sentabr, oktabrda, yanvardan, yanvardan" },
    { "dictionary: э inside a loan", "мэр, мэрияда", "mer, meriyada" },
    { "dictionary: names", "Татьяна, Нью-Йорк", "Tatyana, Nyu-York" },
    { "Latin, numbers and addresses stay", "2024 йил 1 январдан, XXI аср, kun.uz",
        "2024 yil 1 yanvardan, XXI asr, kun.uz" },
    { "other Cyrillic languages stay", "Київ, Әлем", "Київ, Әлем" },
    { "news", "Тошкент шаҳрида янги метро бекати очилди.", "Toshkent shahrida yangi metro bekati ochildi." },
    { "news", "Ўзбекистон Республикаси Президенти Шавкат Мирзиёев",
        "Oʻzbekiston Respublikasi Prezidenti Shavkat Mirziyoyev" },
    { "news with guillemets", "«Ўзбекистон ҳаво йўллари» авиакомпанияси Санкт-Петербургга рейслар сонини оширди.",
        "«Oʻzbekiston havo yoʻllari» aviakompaniyasi Sankt-Peterburgga reyslar sonini oshirdi." },
    { "loans with е after a consonant", "Телевизор, интернет, смартфон, планшет",
        "Televizor, internet, smartfon, planshet" },
    { "everyday speech", "Эртага эрталаб соат саккизда учрашамиз, хўпми?",
        "Ertaga ertalab soat sakkizda uchrashamiz, xoʻpmi?" },
};

} // namespace

TEST(CyrillicToLatin, RowsFollowTheirRules)
{
    // A mismatch does not stop the loop, so one run shows each row that fails, named by its rule.
    for (const auto& row : kRows)
        EXPECT_EQ(talqo::Orthography::convert(row.input, Script::latin), row.expected) << row.rule;
}
