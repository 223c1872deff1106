/*
 * Converts a table of Latin texts to Script::cyrillic and compares each whole result. The rows go
 * from plain letter correspondences through words whose spelling comes from the exception
 * dictionary to capitals, text that is not Uzbek prose, messy input and full sentences. A change
 * to one rule can therefore show up in several groups, since the sentences mix the rules that the
 * earlier rows test alone.
 */
#include "text/Orthography.h"

#include "OrthographyCase.h"

#include <gtest/gtest.h>

using talqo::Script;

namespace {

// Neighbouring letters decide many of these results. The letter e gives э at the start of a word
// or after a vowel and е after a consonant: "ekran" is "экран", "kecha" is "кеча". The mark in oʻ
// binds before yo is read, so "yoʻl" is й + ў + л, not ё + л, while "tayyor" splits into й + ё.
// Likewise "mashhur" is ш + ҳ, and sʼh is сҳ with no ъ written. The letters ts give ц in the
// endings -tsiya and -tsion but тс in "aytsa".
const OrthographyCase kRows[] = {
    // The 1995 correspondences.
    { "sh is ш", "Toshkent shahri", "Тошкент шаҳри" },
    { "ch is ч", "Chorshanba kuni choy ichdik", "Чоршанба куни чой ичдик" },
    { "ng stays нг", "Yangi yangilik, bilingiz", "Янги янгилик, билингиз" },
    { "oʻ is ў", "Oʻzbekiston oʻqituvchilari", "Ўзбекистон ўқитувчилари" },
    { "gʻ is ғ, also at the end", "Gʻalaba bogʻida, togʻ", "Ғалаба боғида, тоғ" },
    { "q қ, h ҳ, x х", "Qashqadaryo viloyati hokimi xabar berdi", "Қашқадарё вилояти ҳокими хабар берди" },
    { "j is ж", "Jizzax jamiyati", "Жиззах жамияти" },
    { "yo at the start is ё", "Yoshlar yozgi taʼtilda", "Ёшлар ёзги таътилда" },
    { "yo after a consonant is ё", "dunyo, Ilyos, aktyor", "дунё, Илёс, актёр" },
    { "yu is ю", "Yulduz yuzlab", "Юлдуз юзлаб" },
    { "ya is я", "Yaqin oyda qiyomat", "Яқин ойда қиёмат" },
    { "ye at the start is е", "Yer yetti yetmish", "Ер етти етмиш" },
    { "ye after a vowel is е", "poyezd, Aliyeva, proyekt", "поезд, Алиева, проект" },
    { "yy is й + ё", "tayyor", "тайёр" },
    { "yoʻ is й + ў, not ё", "yoʻl, yoʻq, Yoʻldosh", "йўл, йўқ, Йўлдош" },
    { "e at the start is э", "ekran, Eshmat, eski", "экран, Эшмат, эски" },
    { "e after a vowel is э", "poeziya, aeroport, duet", "поэзия, аэропорт, дуэт" },
    { "e after a consonant is е", "kecha bet", "кеча бет" },
    { "ʼ is ъ", "maʼno, taʼlim, qatʼiy, sanʼat", "маъно, таълим, қатъий, санъат" },
    { "ʼ after a vowel is ъ", "eʼlon, aʼlo, sheʼr", "эълон, аъло, шеър" },
    { "sʼh is сҳ", "Isʼhoq, asʼhob", "Исҳоқ, асҳоб" },
    { "sh + h is шҳ", "mashhur, Toshhovli", "машҳур, Тошҳовли" },
    { "ts inside a native word is тс", "aytsa, ketsin, bitsa", "айтса, кетсин, битса" },
    { "-tsiya is -ция", "Konstitutsiya, federatsiya, investitsiyalar", "Конституция, федерация, инвестициялар" },
    { "-tsion is -цион", "ratsional, revolyutsion", "рационал, революцион" },
    // The exception dictionary.
    { "dictionary: ц at the start", "sirk, sement, sex", "цирк, цемент, цех" },
    { "dictionary: ц after a consonant", "funksiya, stansiya, aksiyador", "функция, станция, акциядор" },
    { "dictionary: ц after a vowel", "litsey, ofitser", "лицей, офицер" },
    { "dictionary: ь in months", "sentabr, oktabr, noyabr, yanvar", "сентябрь, октябрь, ноябрь, январь" },
    { "dictionary: ь in loans", "kompyuter, film, fakultet, pyesa", "компьютер, фильм, факультет, пьеса" },
    { "dictionary: final ь not written before a suffix", "filmlar, dekabrda, rolini", "фильмлар, декабрда, ролини" },
    { "dictionary: ъ in Russian loans", "obyekt, subyektiv, podyezd", "объект, субъектив, подъезд" },
    { "dictionary: й before a vowel", "rayon, rayonlashtirish, mayor", "район, районлаштириш, майор" },
    { "dictionary: word-only entry keeps native stems", "yod, yodda, mer, merganlar", "йод, ёдда, мэр, мерганлар" },
    { "dictionary: a stem without a suffix is not the word", "sirka, sirkda", "сирка, циркда" },
    { "dictionary: ы and щ", "Krilov, borsh", "Крылов, борщ" },
    { "dictionary: s + h with the mark lost", "Ishoq, ashob", "Исҳоқ, асҳоб" },
    { "dictionary: ъ after ў", "moʻjiza, moʻtabar", "мўъжиза, мўътабар" },
    { "dictionary: names", "Tatyana, Olga, Nyu-York", "Татьяна, Ольга, Нью-Йорк" },
    // Capitals follow the word.
    { "capitalised and all capitals", "Shahar, SHAHAR, shahar", "Шаҳар, ШАҲАР, шаҳар" },
    { "capitals of dictionary words", "SENTABR, Kompyuter", "СЕНТЯБРЬ, Компьютер" },
    { "ʼ between capitals is Ъ", "TAʼLIM, Taʼlim", "ТАЪЛИМ, Таълим" },
    { "abbreviations", "AQSH, BMT, IIV, ToshDU", "АҚШ, БМТ, ИИВ, ТошДУ" },
    { "abbreviations with a suffix", "AQShda, AQSHda, ToshDUda", "АҚШда, АҚШда, ТошДУда" },
    // Whatever is not Uzbek prose.
    { "Roman numerals stay", "XXI asr, II jahon urushi", "XXI аср, II жаҳон уруши" },
    { "numbers, times and decimals stay", "Soat 10:30 da 9,8 foiz", "Соат 10:30 да 9,8 фоиз" },
    { "ordinal numbers keep their hyphen", "2024-yil 5-sentabr", "2024-йил 5-сентябрь" },
    { "codes glued to digits stay", "A4 qogʻoz, mp3 fayl, 5G", "A4 қоғоз, mp3 файл, 5G" },
    { "addresses stay", "kun.uz saytida, info@gov.uz, https://lex.uz/docs",
        "kun.uz сайтида, info@gov.uz, https://lex.uz/docs" },
    { "foreign words and brands stay", "YouTube, Facebook, iPhone, McDonald's",
        "YouTube, Facebook, iPhone, McDonald's" },
    { "Cyrillic stays", "Ўзбекистон va Oʻzbekiston", "Ўзбекистон ва Ўзбекистон" },
    // Messy recogniser output is read first.
    { "messy marks", "O'zbekiston, g`alaba, ma’no, O‘g‘il", "Ўзбекистон, ғалаба, маъно, Ўғил" },
    { "quotes stay quotes", "U 'Kitob' dedi", "У 'Китоб' деди" },
    { "the 2027 letters are read", "Özbekiston, Şahar, çoy, boğ", "Ўзбекистон, Шаҳар, чой, боғ" },
    // Real sentences.
    { "news", "Prezident Shavkat Mirziyoyev Samarqandda xalqaro forumda ishtirok etdi.",
        "Президент Шавкат Мирзиёев Самарқандда халқаро форумда иштирок этди." },
    { "news with a date", "2023-yil 1-sentabrdan boshlab maktablarda yangi darsliklar joriy etiladi.",
        "2023-йил 1-сентябрдан бошлаб мактабларда янги дарсликлар жорий этилади." },
    { "news with curly quotes", "“O‘zbekiston havo yo‘llari” aviakompaniyasi reyslar sonini oshirdi.",
        "“Ўзбекистон ҳаво йўллари” авиакомпанияси рейслар сонини оширди." },
    { "money and units", "Dollar kursi 12 650,50 so'mni tashkil etdi, harorat +35 °C gacha.",
        "Доллар курси 12 650,50 сўмни ташкил этди, ҳарорат +35 °C гача." },
    { "a telephone number", "998 90 123 45 67 raqamiga qo'ng'iroq qiling",
        "998 90 123 45 67 рақамига қўнғироқ қилинг" },
    { "everyday speech", "Ertaga ertalab soat sakkizda uchrashamiz, xoʻpmi?",
        "Эртага эрталаб соат саккизда учрашамиз, хўпми?" },
    { "everyday speech, messy", "men bugun ishga bormayman, o'g'lim kasal bo'lib qoldi",
        "мен бугун ишга бормайман, ўғлим касал бўлиб қолди" },
};

} // namespace

// The dictionary rows hold words that letter rules alone would misspell: "sentabr" needs both я
// and a final ь. That final ь goes before a suffix ("dekabrda" gives "декабрда"), but one inside
// the stem stays ("filmlar" gives "фильмлар"). Matching must also respect where the stem ends:
// "sirkda" is "sirk" with a suffix and takes ц, "sirka" is another word and keeps с, and "yod"
// gives "йод" while "yodda" gives "ёдда". Added letters follow the case of the word, so "SENTABR"
// ends in a capital Ь.
TEST(LatinToCyrillic, RowsFollowTheirRules)
{
    // EXPECT_EQ does not stop the loop, so one run reports every row that fails, and the streamed
    // rule says which one it was. The comparison is on bytes: a row typed with a Latin letter that
    // looks Cyrillic in its expected text would fail while looking right on the page.
    for (const auto& row : kRows)
        EXPECT_EQ(talqo::Orthography::convert(row.input, Script::cyrillic), row.expected) << row.rule;
}
