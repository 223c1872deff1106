<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uz_Cyrl" sourcelanguage="uz">
<context>
    <name>ClearHistoryAlert</name>
    <message>
        <source>Tarix tozalansinmi?</source>
        <translation>Тарих тозалансинми?</translation>
    </message>
    <message>
        <source>So&apos;nggi matnlarning hammasi o&apos;chiriladi. Buni qaytarib bo&apos;lmaydi.</source>
        <translation>Сўнгги матнларнинг ҳаммаси ўчирилади. Буни қайтариб бўлмайди.</translation>
    </message>
    <message>
        <source>Bekor qilish</source>
        <translation>Бекор қилиш</translation>
    </message>
    <message>
        <source>Tozalash</source>
        <translation>Тозалаш</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>bo&apos;sh fayl nomi</source>
        <translation>бўш файл номи</translation>
    </message>
    <message>
        <source>%1 bir martagina berilishi mumkin</source>
        <translation>%1 бир мартагина берилиши мумкин</translation>
    </message>
    <message>
        <source>%1 uchun yo&apos;l berilmagan</source>
        <translation>%1 учун йўл берилмаган</translation>
    </message>
    <message>
        <source>--import-model uchun OWNER/NAME yoki papka berilmagan</source>
        <translation>--import-model учун OWNER/NAME ёки папка берилмаган</translation>
    </message>
    <message>
        <source>--quantize uchun tur: q5_0, q8_0 yoki f16</source>
        <translation>--quantize учун тур: q5_0, q8_0 ёки f16</translation>
    </message>
    <message>
        <source>yozuv bir martagina berilishi mumkin</source>
        <translation>ёзув бир мартагина берилиши мумкин</translation>
    </message>
    <message>
        <source>%1 uchun yozuv: latin, cyrillic yoki latin2027</source>
        <translation>%1 учун ёзув: latin, cyrillic ёки latin2027</translation>
    </message>
    <message>
        <source>noma&apos;lum parametr: %1 (talqo --help)</source>
        <translation>номаълум параметр: %1 (talqo --help)</translation>
    </message>
    <message>
        <source>--devices boshqa buyruqlar bilan birga ishlatilmaydi</source>
        <translation>--devices бошқа буйруқлар билан бирга ишлатилмайди</translation>
    </message>
    <message>
        <source>--import-model boshqa buyruqlar bilan birga ishlatilmaydi</source>
        <translation>--import-model бошқа буйруқлар билан бирга ишлатилмайди</translation>
    </message>
    <message>
        <source>--quantize faqat --import-model bilan ishlaydi</source>
        <translation>--quantize фақат --import-model билан ишлайди</translation>
    </message>
    <message>
        <source>--convert faqat standart kirishdagi matnni o&apos;giradi</source>
        <translation>--convert фақат стандарт киришдаги матнни ўгиради</translation>
    </message>
    <message>
        <source>%1 va %2 birga ishlatilmaydi</source>
        <translation>%1 ва %2 бирга ишлатилмайди</translation>
    </message>
    <message>
        <source>--transcribe uchun fayl berilmagan</source>
        <translation>--transcribe учун файл берилмаган</translation>
    </message>
    <message>
        <source>--output faqat --transcribe bilan ishlaydi</source>
        <translation>--output фақат --transcribe билан ишлайди</translation>
    </message>
    <message>
        <source>--script faqat --transcribe bilan ishlaydi</source>
        <translation>--script фақат --transcribe билан ишлайди</translation>
    </message>
    <message>
        <source>Foydalanish:
  talqo [--toggle | --cancel | --retry] [--model YO&apos;L] [FAYL…]
  talqo --transcribe FAYL… [--output PAPKA] [--model YO&apos;L] [--script YOZUV]
  talqo --convert YOZUV &lt; MATN
  talqo --import-model OWNER/NAME[@REVIZIYA] | PAPKA [--quantize q5_0|q8_0|f16]
  talqo --devices

Talqo — o&apos;zbek tili uchun oflayn diktovka. Dastur tizim trayida ishlaydi;
har bir foydalanuvchi va displey uchun bitta nusxa ishlaydi, keyingi
chaqiruvlar buyruqni ishlab turgan nusxaga uzatadi.

  FAYL…               audio yoki video faylni matnga o&apos;girish
  --toggle            diktovkani boshlash yoki to&apos;xtatish (hotkey bilan bir xil);
                      ish stolining klaviatura sozlamalarida shu buyruqqa
                      tugma biriktirish mumkin
  --cancel            yozuvni yoki uni tanishni bekor qilish (Escape bilan bir xil)
  --retry             tanilmay qolgan yozuvlarni qayta tanish; matn clipboard&apos;ga
                      va tarixga yoziladi
  --transcribe FAYL…  fayllarni oynasiz, terminalda matnga o&apos;girish
  --output PAPKA      --transcribe natijalari yoziladigan papka
  --model YO&apos;L        shu ishga tushirishda shu model faylidan foydalanish
  --script YOZUV      --transcribe matnlari yozuvi: latin, cyrillic yoki latin2027
                      (berilmasa, sozlamalardagi yozuv)
  --convert YOZUV     standart kirishdagi matnni shu yozuvga o&apos;girib, standart
                      chiqishga yozish
  --import-model MANBA
                      Hugging Face&apos;dagi Whisper modelini (OWNER/NAME[@REVIZIYA])
                      yoki Transformers fayllari papkasini whisper.cpp modeliga
                      o&apos;girib o&apos;rnatish; chiqishning oxirgi qatori — model fayli
  --quantize TUR      o&apos;girilgan model turi: q5_0 (standart), q8_0 yoki f16
  --devices           Talqo ko&apos;rgan GPU&apos;lar, tanish qaysi birida bo&apos;lishi va
                      boshqalari nega ishlatilmasligi
  --help              shu yordam
  --version           versiya
</source>
        <extracomment>The whole --help text; keep the option names and the columns lined up.</extracomment>
        <translation>Фойдаланиш:
  talqo [--toggle | --cancel | --retry] [--model ЙЎЛ] [ФАЙЛ…]
  talqo --transcribe ФАЙЛ… [--output ПАПКА] [--model ЙЎЛ] [--script ЁЗУВ]
  talqo --convert ЁЗУВ &lt; МАТН
  talqo --import-model OWNER/NAME[@РЕВИЗИЯ] | ПАПКА [--quantize q5_0|q8_0|f16]
  talqo --devices

Talqo — ўзбек тили учун офлайн диктовка. Дастур тизим трайида ишлайди;
ҳар бир фойдаланувчи ва дисплей учун битта нусха ишлайди, кейинги
чақирувлар буйруқни ишлаб турган нусхага узатади.

  ФАЙЛ…               аудио ёки видео файлни матнга ўгириш
  --toggle            диктовкани бошлаш ёки тўхтатиш (hotkey билан бир хил);
                      иш столининг клавиатура созламаларида шу буйруққа
                      тугма бириктириш мумкин
  --cancel            ёзувни ёки уни танишни бекор қилиш (Escape билан бир хил)
  --retry             танилмай қолган ёзувларни қайта таниш; матн clipboard&apos;га
                      ва тарихга ёзилади
  --transcribe ФАЙЛ…  файлларни ойнасиз, терминалда матнга ўгириш
  --output ПАПКА      --transcribe натижалари ёзиладиган папка
  --model ЙЎЛ         шу ишга туширишда шу модель файлидан фойдаланиш
  --script ЁЗУВ       --transcribe матнлари ёзуви: latin, cyrillic ёки latin2027
                      (берилмаса, созламалардаги ёзув)
  --convert ЁЗУВ      стандарт киришдаги матнни шу ёзувга ўгириб, стандарт
                      чиқишга ёзиш
  --import-model МАНБА
                      Hugging Face&apos;даги Whisper моделини (OWNER/NAME[@РЕВИЗИЯ])
                      ёки Transformers файллари папкасини whisper.cpp моделига
                      ўгириб ўрнатиш; чиқишнинг охирги қатори — модель файли
  --quantize ТУР      ўгирилган модель тури: q5_0 (стандарт), q8_0 ёки f16
  --devices           Talqo кўрган GPU&apos;лар, таниш қайси бирида бўлиши ва
                      бошқалари нега ишлатилмаслиги
  --help              шу ёрдам
  --version           версия
</translation>
    </message>
</context>
<context>
    <name>CommandLineImport</name>
    <message>
        <source>yuklab olinmoqda</source>
        <translation>юклаб олинмоқда</translation>
    </message>
    <message>
        <source>o&apos;girilmoqda</source>
        <translation>ўгирилмоқда</translation>
    </message>
    <message>
        <source>sinalmoqda</source>
        <translation>синалмоқда</translation>
    </message>
    <message>
        <source>&quot;%1&quot; na papka, na OWNER/NAME[@REVIZIYA] ko&apos;rinishidagi repozitoriy</source>
        <translation>&quot;%1&quot; на папка, на OWNER/NAME[@РЕВИЗИЯ] кўринишидаги репозиторий</translation>
    </message>
    <message>
        <source>internet kutilmoqda</source>
        <translation>интернет кутилмоқда</translation>
    </message>
</context>
<context>
    <name>ConversionFailure</name>
    <message>
        <source>Bu papkada Whisper modeli topilmadi: config.json yo&apos;q.</source>
        <translation>Бу папкада Whisper модели топилмади: config.json йўқ.</translation>
    </message>
    <message>
        <source>Bu PEFT adapteri, to&apos;liq model emas. Asosiy model bilan birlashtirilgan nusxasini tanlang.</source>
        <translation>Бу PEFT адаптери, тўлиқ модель эмас. Асосий модель билан бирлаштирилган нусхасини танланг.</translation>
    </message>
    <message>
        <source>Bu Whisper modeli emas. Talqo faqat Whisper modellarini o&apos;gira oladi.</source>
        <translation>Бу Whisper модели эмас. Talqo фақат Whisper моделларини ўгира олади.</translation>
    </message>
    <message>
        <source>Bu Whisper modeli emas (%1). Talqo faqat Whisper modellarini o&apos;gira oladi.</source>
        <translation>Бу Whisper модели эмас (%1). Talqo фақат Whisper моделларини ўгира олади.</translation>
    </message>
    <message>
        <source>config.json&apos;dagi qiymatlar whisper.cpp uchun yaroqsiz.</source>
        <translation>config.json&apos;даги қийматлар whisper.cpp учун яроқсиз.</translation>
    </message>
    <message>
        <source>Mel kanallari soni %1 — faqat 80 yoki 128 qo&apos;llanadi.</source>
        <translation>Мел каналлари сони %1 — фақат 80 ёки 128 қўлланади.</translation>
    </message>
    <message>
        <source>Lug&apos;at topilmadi: vocab.json ham, tokenizer.json ham yo&apos;q.</source>
        <translation>Луғат топилмади: vocab.json ҳам, tokenizer.json ҳам йўқ.</translation>
    </message>
    <message>
        <source>Lug&apos;at model bilan mos emas.</source>
        <translation>Луғат модель билан мос эмас.</translation>
    </message>
    <message>
        <source>Model og&apos;irliklari topilmadi: model.safetensors yoki pytorch_model.bin kerak.</source>
        <translation>Модель оғирликлари топилмади: model.safetensors ёки pytorch_model.bin керак.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; og&apos;irliklarning o&apos;zi emas, Git LFS ko&apos;rsatkichi. Faylni to&apos;liq yuklab oling (git lfs pull).</source>
        <translation>&apos;%1&apos; оғирликларнинг ўзи эмас, Git LFS кўрсаткичи. Файлни тўлиқ юклаб олинг (git lfs pull).</translation>
    </message>
    <message>
        <source>Indeksda ko&apos;rsatilgan &apos;%1&apos; fayli yo&apos;q.</source>
        <translation>Индексда кўрсатилган &apos;%1&apos; файли йўқ.</translation>
    </message>
    <message>
        <source>Og&apos;irliklar fayli buzilgan yoki to&apos;liq emas: %1.</source>
        <translation>Оғирликлар файли бузилган ёки тўлиқ эмас: %1.</translation>
    </message>
    <message>
        <source>Model tuzilishi config.json bilan mos emas.</source>
        <translation>Модель тузилиши config.json билан мос эмас.</translation>
    </message>
    <message>
        <source>Faylga yozib bo&apos;lmadi: %1. Diskda joy borligini tekshiring.</source>
        <translation>Файлга ёзиб бўлмади: %1. Дискда жой борлигини текширинг.</translation>
    </message>
    <message>
        <source>O&apos;girilgan model tekshiruvdan o&apos;tmadi.</source>
        <translation>Ўгирилган модель текширувдан ўтмади.</translation>
    </message>
    <message>
        <source>O&apos;girish bekor qilindi.</source>
        <translation>Ўгириш бекор қилинди.</translation>
    </message>
</context>
<context>
    <name>CopyButtons</name>
    <message>
        <source>Nusxalash</source>
        <translation>Нусхалаш</translation>
    </message>
    <message>
        <source>Nusxalandi ✓</source>
        <translation>Нусхаланди ✓</translation>
    </message>
</context>
<context>
    <name>DeleteModelAlert</name>
    <message>
        <source>“%1” o&apos;chirilsinmi?</source>
        <extracomment>%1 is the model&apos;s title.</extracomment>
        <translation>“%1” ўчирилсинми?</translation>
    </message>
    <message>
        <source>Kerak bo&apos;lsa, uni keyin qayta yuklab olish mumkin.</source>
        <translation>Керак бўлса, уни кейин қайта юклаб олиш мумкин.</translation>
    </message>
    <message>
        <source>Bekor qilish</source>
        <translation>Бекор қилиш</translation>
    </message>
    <message>
        <source>O&apos;chirish</source>
        <translation>Ўчириш</translation>
    </message>
    <message>
        <source>Modelni o&apos;chirish</source>
        <translation>Моделни ўчириш</translation>
    </message>
</context>
<context>
    <name>DeviceChoice</name>
    <message>
        <source>ishlatiladi</source>
        <translation>ишлатилади</translation>
    </message>
    <message>
        <source>dasturiy, ishlatilmaydi</source>
        <translation>дастурий, ишлатилмайди</translation>
    </message>
    <message>
        <source>bu drayver bilan xato berdi, ishlatilmaydi</source>
        <translation>бу драйвер билан хато берди, ишлатилмайди</translation>
    </message>
    <message>
        <source>&quot;Faqat CPU&quot; tanlangan, ishlatilmaydi</source>
        <translation>&quot;Фақат CPU&quot; танланган, ишлатилмайди</translation>
    </message>
    <message>
        <source>Vulkan moduli uni qo&apos;llamaydi, ishlatilmaydi</source>
        <translation>Vulkan модули уни қўлламайди, ишлатилмайди</translation>
    </message>
    <message>
        <source>ishlatilmaydi: %1 afzal</source>
        <extracomment>%1 is the device recognition runs on.</extracomment>
        <translation>ишлатилмайди: %1 афзал</translation>
    </message>
</context>
<context>
    <name>DeviceReport</name>
    <message>
        <source>Avtomatik</source>
        <translation>Автоматик</translation>
    </message>
    <message>
        <source>Faqat CPU</source>
        <translation>Фақат CPU</translation>
    </message>
    <message>
        <source>GPU topilmadi (Vulkan drayveri o&apos;rnatilmagan yoki GPU yo&apos;q).</source>
        <translation>GPU топилмади (Vulkan драйвери ўрнатилмаган ёки GPU йўқ).</translation>
    </message>
    <message>
        <source>Talqo ko&apos;rgan GPU&apos;lar:</source>
        <translation>Talqo кўрган GPU&apos;лар:</translation>
    </message>
    <message>
        <source>Tanish: %1 (sozlama: %2)</source>
        <extracomment>%1 is the device recognition runs on, %2 the setting.</extracomment>
        <translation>Таниш: %1 (созлама: %2)</translation>
    </message>
</context>
<context>
    <name>DictationCycle</name>
    <message>
        <source>Matn clipboard&apos;da — Ctrl+V bosing</source>
        <translation>Матн clipboard&apos;да — Ctrl+V босинг</translation>
    </message>
    <message>
        <source>%1 — menyuda «Qayta tanish»</source>
        <extracomment>%1 is why the take was not recognised; the menu item is &quot;Qayta tanish&quot;.</extracomment>
        <translation>%1 — менюда «Қайта таниш»</translation>
    </message>
    <message>
        <source>Terminalga yangi qator yuborilmadi</source>
        <translation>Терминалга янги қатор юборилмади</translation>
    </message>
    <message>
        <source>Mikrofonga ruxsat yo&apos;q</source>
        <translation>Микрофонга рухсат йўқ</translation>
    </message>
    <message>
        <source>Mikrofondan ovoz kelmadi</source>
        <translation>Микрофондан овоз келмади</translation>
    </message>
    <message>
        <source>Matnga o&apos;girilmoqda…</source>
        <translation>Матнга ўгирилмоқда…</translation>
    </message>
    <message>
        <source>Yozilmoqda… (yana %1)</source>
        <extracomment>%1 is the hotkey that stops the take, e.g. Ctrl+Alt+D.</extracomment>
        <translation>Ёзилмоқда… (яна %1)</translation>
    </message>
    <message>
        <source>Nutq eshitilmadi</source>
        <translation>Нутқ эшитилмади</translation>
    </message>
    <message>
        <source>Juda qisqa — kamida 1 soniya gapiring</source>
        <translation>Жуда қисқа — камида 1 сония гапиринг</translation>
    </message>
    <message>
        <source>Ovoz aniqlanmadi — balandroq gapiring</source>
        <translation>Овоз аниқланмади — баландроқ гапиринг</translation>
    </message>
    <message>
        <source>Bekor qilindi</source>
        <translation>Бекор қилинди</translation>
    </message>
    <message>
        <source>Nusxalandi</source>
        <translation>Нусхаланди</translation>
    </message>
    <message numerus="yes">
        <source>%n ta tanilmagan yozuv bor</source>
        <translation>
            <numerusform>%n та танилмаган ёзув бор</numerusform>
            <numerusform>%n та танилмаган ёзув бор</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DonationWindow</name>
    <message>
        <source>Donat qilish</source>
        <translation>Донат қилиш</translation>
    </message>
    <message>
        <source>Talqo&apos;ni qo&apos;llab-quvvatlash</source>
        <translation>Talqo&apos;ни қўллаб-қувватлаш</translation>
    </message>
    <message>
        <source>Reklama yo&apos;q, obuna yo&apos;q. Agar foydali bo&apos;lsa va imkoningiz bo&apos;lsa, qo&apos;llab-quvvatlashingiz mumkin — majburiy emas.</source>
        <translation>Реклама йўқ, обуна йўқ. Агар фойдали бўлса ва имконингиз бўлса, қўллаб-қувватлашингиз мумкин — мажбурий эмас.</translation>
    </message>
    <message>
        <source>Bu versiyada donat uchun karta ko&apos;rsatilmagan.</source>
        <translation>Бу версияда донат учун карта кўрсатилмаган.</translation>
    </message>
    <message>
        <source>Yopish</source>
        <translation>Ёпиш</translation>
    </message>
    <message>
        <source>%1 karta raqami</source>
        <extracomment>The card&apos;s payment network (HUMO, VISA) and its number, as a screen reader reads the row.</extracomment>
        <translation>%1 карта рақами</translation>
    </message>
    <message>
        <source>%1 karta raqamini nusxalash</source>
        <translation>%1 карта рақамини нусхалаш</translation>
    </message>
    <message>
        <source>Karta egasi</source>
        <translation>Карта эгаси</translation>
    </message>
</context>
<context>
    <name>FileTranscriptTexts</name>
    <message>
        <source>Transkripsiya uchun audio yoki video faylni tanlang</source>
        <translation>Транскрипция учун аудио ёки видео файлни танланг</translation>
    </message>
    <message>
        <source>Tayyorlanmoqda…</source>
        <translation>Тайёрланмоқда…</translation>
    </message>
    <message>
        <source>Audio ajratilmoqda…</source>
        <translation>Аудио ажратилмоқда…</translation>
    </message>
    <message>
        <source>Transkripsiya qilinmoqda…</source>
        <translation>Транскрипция қилинмоқда…</translation>
    </message>
    <message>
        <source>Transkripsiyani saqlash</source>
        <translation>Транскрипцияни сақлаш</translation>
    </message>
    <message>
        <source>Matn clipboard&apos;ga ko&apos;chirildi. Faylga saqlaysizmi?</source>
        <translation>Матн clipboard&apos;га кўчирилди. Файлга сақлайсизми?</translation>
    </message>
    <message>
        <source>%1: audio track topilmadi</source>
        <extracomment>%1 is the file&apos;s name.</extracomment>
        <translation>%1: аудио track топилмади</translation>
    </message>
    <message>
        <source>%1: fayl bo&apos;sh</source>
        <translation>%1: файл бўш</translation>
    </message>
    <message>
        <source>%1: 2 soatdan katta fayl qo&apos;llab-quvvatlanmaydi</source>
        <translation>%1: 2 соатдан катта файл қўллаб-қувватланмайди</translation>
    </message>
    <message>
        <source>%1: fayl ochilmadi</source>
        <translation>%1: файл очилмади</translation>
    </message>
    <message>
        <source>%1: audio o&apos;qilmadi</source>
        <translation>%1: аудио ўқилмади</translation>
    </message>
    <message>
        <source>%1: o&apos;qish xatosi</source>
        <translation>%1: ўқиш хатоси</translation>
    </message>
    <message>
        <source>%1: matn aniqlanmadi</source>
        <translation>%1: матн аниқланмади</translation>
    </message>
    <message>
        <source>%1: saqlanmadi</source>
        <extracomment>%1 is the file or folder the text was to be written to.</extracomment>
        <translation>%1: сақланмади</translation>
    </message>
    <message>
        <source>%1: %2 shu buyruqda allaqachon yozilgan</source>
        <extracomment>%1 is a source file, %2 the text file an earlier source of the same command wrote.</extracomment>
        <translation>%1: %2 шу буйруқда аллақачон ёзилган</translation>
    </message>
</context>
<context>
    <name>HubTexts</name>
    <message>
        <source>Repozitoriy nomi noto&apos;g&apos;ri: %1. EGA/NOM yoki EGA/NOM@VERSIYA ko&apos;rinishida yozing.</source>
        <translation>Репозиторий номи нотўғри: %1. ЭГА/НОМ ёки ЭГА/НОМ@ВЕРСИЯ кўринишида ёзинг.</translation>
    </message>
    <message>
        <source>Repozitoriy topilmadi: %1</source>
        <translation>Репозиторий топилмади: %1</translation>
    </message>
    <message>
        <source>Versiya topilmadi: %1 (%2)</source>
        <extracomment>%1 is the revision, %2 the repository.</extracomment>
        <translation>Версия топилмади: %1 (%2)</translation>
    </message>
    <message>
        <source>Bu repozitoriy yopiq: kirish uchun ruxsat kerak (%1)</source>
        <translation>Бу репозиторий ёпиқ: кириш учун рухсат керак (%1)</translation>
    </message>
    <message>
        <source>Bu Transformers modeli emas: config.json yo&apos;q (%1)</source>
        <translation>Бу Transformers модели эмас: config.json йўқ (%1)</translation>
    </message>
    <message>
        <source>Bu PEFT adapteri, to&apos;liq model emas: uni import qilib bo&apos;lmaydi (%1)</source>
        <translation>Бу PEFT адаптери, тўлиқ модель эмас: уни импорт қилиб бўлмайди (%1)</translation>
    </message>
    <message>
        <source>Repozitoriyda model og&apos;irliklari yo&apos;q: model.safetensors ham, pytorch_model.bin ham topilmadi (%1)</source>
        <translation>Репозиторийда модель оғирликлари йўқ: model.safetensors ҳам, pytorch_model.bin ҳам топилмади (%1)</translation>
    </message>
    <message>
        <source>Indeksda ko&apos;rsatilgan %1 fayli repozitoriyda yo&apos;q</source>
        <translation>Индексда кўрсатилган %1 файли репозиторийда йўқ</translation>
    </message>
    <message>
        <source>%1 fayli noto&apos;g&apos;ri: og&apos;irliklar ro&apos;yxati o&apos;qilmadi</source>
        <translation>%1 файли нотўғри: оғирликлар рўйхати ўқилмади</translation>
    </message>
    <message>
        <source>Server xavfli fayl yo&apos;lini yubordi: %1, import to&apos;xtatildi</source>
        <translation>Сервер хавфли файл йўлини юборди: %1, импорт тўхтатилди</translation>
    </message>
    <message>
        <source>Server fayllar ro&apos;yxatini noto&apos;g&apos;ri yubordi</source>
        <translation>Сервер файллар рўйхатини нотўғри юборди</translation>
    </message>
    <message>
        <source>Server versiyaning commit raqamini bermadi</source>
        <translation>Сервер версиянинг commit рақамини бермади</translation>
    </message>
    <message>
        <source>Server javobi haddan tashqari katta</source>
        <translation>Сервер жавоби ҳаддан ташқари катта</translation>
    </message>
    <message>
        <source>Server %1 fayli haqida bir-biriga zid ma&apos;lumot berdi, import to&apos;xtatildi</source>
        <translation>Сервер %1 файли ҳақида бир-бирига зид маълумот берди, импорт тўхтатилди</translation>
    </message>
</context>
<context>
    <name>ImportProbe</name>
    <message>
        <source>Papka topilmadi: %1</source>
        <translation>Папка топилмади: %1</translation>
    </message>
</context>
<context>
    <name>InsertMode</name>
    <message>
        <source>Sekin (belgima-belgi yozish) — qo&apos;yish ishlamasa</source>
        <translation>Секин (белгима-белги ёзиш) — қўйиш ишламаса</translation>
    </message>
    <message>
        <source>Tez (clipboard orqali qo&apos;yish) — tavsiya etiladi</source>
        <translation>Тез (clipboard орқали қўйиш) — тавсия этилади</translation>
    </message>
</context>
<context>
    <name>LanguageRow</name>
    <message>
        <source>Interfeys tili</source>
        <translation>Интерфейс тили</translation>
    </message>
    <message>
        <source>Tizim tili</source>
        <translation>Тизим тили</translation>
    </message>
    <message>
        <source>Yangi til Talqo keyingi safar ishga tushganda qo&apos;llanadi.</source>
        <translation>Янги тил Talqo кейинги сафар ишга тушганда қўлланади.</translation>
    </message>
</context>
<context>
    <name>MicDevice</name>
    <message>
        <source>(standart)</source>
        <translation>(стандарт)</translation>
    </message>
    <message>
        <source>[sifat past]</source>
        <translation>[сифат паст]</translation>
    </message>
    <message>
        <source>[mikrofon emas!]</source>
        <translation>[микрофон эмас!]</translation>
    </message>
    <message>
        <source>[virtual]</source>
        <translation>[виртуал]</translation>
    </message>
    <message>
        <source>Bluetooth mikrofon: ovoz sifati past bo&apos;ladi va matn xato chiqishi mumkin. Iloji bo&apos;lsa ichki yoki simli mikrofonni tanlang.</source>
        <translation>Bluetooth микрофон: овоз сифати паст бўлади ва матн хато чиқиши мумкин. Иложи бўлса ички ёки симли микрофонни танланг.</translation>
    </message>
    <message>
        <source>Bu haqiqiy mikrofon emas — virtual qurilma (masalan BlackHole). U tizim ovozini uzatadi, gapirganingizni eshitmaydi.</source>
        <translation>Бу ҳақиқий микрофон эмас — виртуал қурилма (масалан BlackHole). У тизим овозини узатади, гапирганингизни эшитмайди.</translation>
    </message>
    <message>
        <source>Birlashtirilgan (aggregate) qurilma — kutilmagan natija berishi mumkin.</source>
        <translation>Бирлаштирилган (aggregate) қурилма — кутилмаган натижа бериши мумкин.</translation>
    </message>
</context>
<context>
    <name>ModelCatalogue</name>
    <message>
        <source>Talqo modeli (o&apos;zbek tiliga moslangan)</source>
        <translation>Talqo модели (ўзбек тилига мосланган)</translation>
    </message>
    <message>
        <source>tez</source>
        <translation>тез</translation>
    </message>
    <message>
        <source>o&apos;zbek tiliga moslangan</source>
        <translation>ўзбек тилига мосланган</translation>
    </message>
</context>
<context>
    <name>ModelDownloadWindow</name>
    <message>
        <source>Bu faqat bir marta bajariladi. Model ~785 MB — internet tezligiga qarab 5–20 daqiqa olishi mumkin. Ulanish uzilsa, o&apos;sha joydan davom etadi.</source>
        <translation>Бу фақат бир марта бажарилади. Модель ~785 МБ — интернет тезлигига қараб 5–20 дақиқа олиши мумкин. Уланиш узилса, ўша жойдан давом этади.</translation>
    </message>
    <message>
        <source>Yuklangan qism saqlanib qoldi — qayta urinilganda o&apos;sha joydan davom etadi.</source>
        <translation>Юкланган қисм сақланиб қолди — қайта уринилганда ўша жойдан давом этади.</translation>
    </message>
    <message>
        <source>%1 (%2) Hugging Face&apos;dan yuklab olinib, shu kompyuterda o&apos;giriladi va sinaladi.</source>
        <extracomment>%1 is the model&apos;s title, %2 its size.</extracomment>
        <translation>%1 (%2) Hugging Face&apos;дан юклаб олиниб, шу компьютерда ўгирилади ва синалади.</translation>
    </message>
    <message>
        <source>%1 (%2) bir marta yuklab olinadi. Ulanish uzilsa, o&apos;sha joydan davom etadi.</source>
        <extracomment>%1 is the model&apos;s title, %2 its size.</extracomment>
        <translation>%1 (%2) бир марта юклаб олинади. Уланиш узилса, ўша жойдан давом этади.</translation>
    </message>
    <message>
        <source>Til modeli yuklab olinmoqda</source>
        <translation>Тил модели юклаб олинмоқда</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Yuklab olish jarayoni</source>
        <translation>Юклаб олиш жараёни</translation>
    </message>
    <message>
        <source>Model faylini tanlash…</source>
        <translation>Модель файлини танлаш…</translation>
    </message>
    <message>
        <source>Hugging Face&apos;dan qo&apos;shish…</source>
        <translation>Hugging Face&apos;дан қўшиш…</translation>
    </message>
    <message>
        <source>Bekor qilish</source>
        <translation>Бекор қилиш</translation>
    </message>
    <message>
        <source>Ulanmoqda…</source>
        <translation>Уланмоқда…</translation>
    </message>
    <message>
        <source>Modelni tanlang</source>
        <translation>Моделни танланг</translation>
    </message>
    <message>
        <source>O&apos;zbekchaga moslangan yoki ochiq whisper.cpp modellaridan birini yuklab oling yoki o&apos;zingizdagi model faylini tanlang (yoki: talqo --model FAYL).</source>
        <translation>Ўзбекчага мосланган ёки очиқ whisper.cpp моделларидан бирини юклаб олинг ёки ўзингиздаги модель файлини танланг (ёки: talqo --model ФАЙЛ).</translation>
    </message>
    <message>
        <source>Fine-tune Hugging Face&apos;dan bir marta yuklab olinib, shu kompyuterda whisper.cpp modeliga o&apos;giriladi.</source>
        <translation>Fine-tune Hugging Face&apos;дан бир марта юклаб олиниб, шу компьютерда whisper.cpp моделига ўгирилади.</translation>
    </message>
    <message>
        <source>Bu modelni bu yerda o&apos;girib bo&apos;lmaydi: %1</source>
        <extracomment>%1 is the model&apos;s repository on the Hub, owner/name.</extracomment>
        <translation>Бу моделни бу ерда ўгириб бўлмайди: %1</translation>
    </message>
    <message>
        <source>%1 / %2  ·  %3/s</source>
        <extracomment>Bytes received, the total and the speed per second.</extracomment>
        <translation>%1 / %2  ·  %3/с</translation>
    </message>
    <message>
        <source>Internet aloqasi kutilmoqda…</source>
        <translation>Интернет алоқаси кутилмоқда…</translation>
    </message>
    <message>
        <source>Yuklangan fayl o&apos;chirildi — qayta urinish boshidan boshlanadi.</source>
        <translation>Юкланган файл ўчирилди — қайта уриниш бошидан бошланади.</translation>
    </message>
    <message>
        <source>Tayyor!</source>
        <translation>Тайёр!</translation>
    </message>
    <message>
        <source>Model fayli tekshirilmoqda…</source>
        <translation>Модель файли текширилмоқда…</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <extracomment>Bytes copied and the total.</extracomment>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Yuklab olish</source>
        <translation>Юклаб олиш</translation>
    </message>
    <message>
        <source>Qayta urinish</source>
        <translation>Қайта уриниш</translation>
    </message>
</context>
<context>
    <name>ModelFileDialog</name>
    <message>
        <source>Model faylini tanlash</source>
        <translation>Модель файлини танлаш</translation>
    </message>
    <message>
        <source>whisper.cpp modeli (*.bin);;Barcha fayllar (*)</source>
        <translation>whisper.cpp модели (*.bin);;Барча файллар (*)</translation>
    </message>
    <message>
        <source>Model papkasini tanlash</source>
        <translation>Модель папкасини танлаш</translation>
    </message>
</context>
<context>
    <name>ModelImportDialog</name>
    <message>
        <source>Tekshirilmoqda…</source>
        <translation>Текширилмоқда…</translation>
    </message>
    <message>
        <source>q5_0 (tavsiya etiladi)</source>
        <translation>q5_0 (тавсия этилади)</translation>
    </message>
    <message>
        <source>ko&apos;rsatilmagan</source>
        <translation>кўрсатилмаган</translation>
    </message>
    <message>
        <source>Format: %1  ·  Hajmi: %2
Litsenziya: %3</source>
        <extracomment>%1 is the file format, %2 the size, %3 the licence.</extracomment>
        <translation>Формат: %1  ·  Ҳажми: %2
Лицензия: %3</translation>
    </message>
    <message>
        <source>%1  ·  commit %2</source>
        <extracomment>%1 is the text before, %2 the first characters of the commit.</extracomment>
        <translation>%1  ·  commit %2</translation>
    </message>
    <message>
        <source>Talqo — Model qo&apos;shish</source>
        <translation>Talqo — Модель қўшиш</translation>
    </message>
    <message>
        <source>Hugging Face&apos;dan model qo&apos;shish</source>
        <translation>Hugging Face&apos;дан модель қўшиш</translation>
    </message>
    <message>
        <source>Whisper fine-tune&apos;ining repozitoriysini yozing (egasi/nomi, xohlasangiz @versiya) yoki Transformers fayllari papkasini tanlang.</source>
        <translation>Whisper fine-tune&apos;ининг репозиторийсини ёзинг (эгаси/номи, хоҳласангиз @версия) ёки Transformers файллари папкасини танланг.</translation>
    </message>
    <message>
        <source>egasi/nomi</source>
        <translation>эгаси/номи</translation>
    </message>
    <message>
        <source>Repozitoriy yoki papka</source>
        <translation>Репозиторий ёки папка</translation>
    </message>
    <message>
        <source>Papka…</source>
        <translation>Папка…</translation>
    </message>
    <message>
        <source>Transformers fayllari papkasini tanlash</source>
        <translation>Transformers файллари папкасини танлаш</translation>
    </message>
    <message>
        <source>Turi:</source>
        <translation>Тури:</translation>
    </message>
    <message>
        <source>Og&apos;irliklar turi</source>
        <translation>Оғирликлар тури</translation>
    </message>
    <message>
        <source>Qo&apos;shish jarayoni</source>
        <translation>Қўшиш жараёни</translation>
    </message>
    <message>
        <source>Tekshirish</source>
        <translation>Текшириш</translation>
    </message>
    <message>
        <source>Repozitoriyni tekshirish</source>
        <translation>Репозиторийни текшириш</translation>
    </message>
    <message>
        <source>Qo&apos;shish</source>
        <translation>Қўшиш</translation>
    </message>
    <message>
        <source>Modelni qo&apos;shish</source>
        <translation>Моделни қўшиш</translation>
    </message>
    <message>
        <source>Ishlatish</source>
        <translation>Ишлатиш</translation>
    </message>
    <message>
        <source>Qo&apos;shilgan modelni ishlatish</source>
        <translation>Қўшилган моделни ишлатиш</translation>
    </message>
    <message>
        <source>Yopish</source>
        <translation>Ёпиш</translation>
    </message>
    <message>
        <source>Repozitoriy nomini yozing yoki papkani tanlang.</source>
        <translation>Репозиторий номини ёзинг ёки папкани танланг.</translation>
    </message>
    <message>
        <source>Internet aloqasi kutilmoqda…</source>
        <translation>Интернет алоқаси кутилмоқда…</translation>
    </message>
    <message>
        <source>Ulanmoqda…</source>
        <translation>Уланмоқда…</translation>
    </message>
    <message>
        <source>Tayyor: “%1” modeli o&apos;rnatildi. Uni hozir ishlatish mumkin.</source>
        <extracomment>%1 is the new model&apos;s name.</extracomment>
        <translation>Тайёр: “%1” модели ўрнатилди. Уни ҳозир ишлатиш мумкин.</translation>
    </message>
    <message>
        <source>Bekor qilindi.</source>
        <translation>Бекор қилинди.</translation>
    </message>
    <message>
        <source>Bekor qilish</source>
        <translation>Бекор қилиш</translation>
    </message>
</context>
<context>
    <name>ModelSpeed</name>
    <message>
        <source>~%1 s / 10 s nutq</source>
        <extracomment>%1 seconds of work for ten seconds of speech, e.g. 2,5.</extracomment>
        <translation>~%1 с / 10 с нутқ</translation>
    </message>
</context>
<context>
    <name>ModelTexts</name>
    <message>
        <source>Server javob bermadi (kod %1). Internetni tekshirib, qayta urinib ko&apos;ring.</source>
        <extracomment>%1 is the HTTP status code.</extracomment>
        <translation>Сервер жавоб бермади (код %1). Интернетни текшириб, қайта уриниб кўринг.</translation>
    </message>
    <message>
        <source>Fayl to&apos;liq yuklanmadi (%1 / %2 bayt). Qayta urinib ko&apos;ring.</source>
        <extracomment>%1 bytes of %2 arrived.</extracomment>
        <translation>Файл тўлиқ юкланмади (%1 / %2 байт). Қайта уриниб кўринг.</translation>
    </message>
    <message>
        <source>Yuklab olingan fayl buzilgan, u o&apos;chirildi. Qayta urinib ko&apos;ring.</source>
        <translation>Юклаб олинган файл бузилган, у ўчирилди. Қайта уриниб кўринг.</translation>
    </message>
    <message>
        <source>Yuklab olingan faylni tekshirib bo&apos;lmadi: xotira yetmadi. Qayta urinib ko&apos;ring.</source>
        <translation>Юклаб олинган файлни текшириб бўлмади: хотира етмади. Қайта уриниб кўринг.</translation>
    </message>
    <message>
        <source>Faylga yozib bo&apos;lmadi: %1. Diskda joy borligini tekshiring.</source>
        <extracomment>%1 is the system&apos;s reason.</extracomment>
        <translation>Файлга ёзиб бўлмади: %1. Дискда жой борлигини текширинг.</translation>
    </message>
    <message>
        <source>Diskda joy yetarli emas: %1 kerak, %2 bo&apos;sh. Joy bo&apos;shatib, qayta urinib ko&apos;ring.</source>
        <extracomment>%1 is the space needed, %2 the space free, e.g. 1.52 GB.</extracomment>
        <translation>Дискда жой етарли эмас: %1 керак, %2 бўш. Жой бўшатиб, қайта уриниб кўринг.</translation>
    </message>
    <message>
        <source>Server xavfsiz bo&apos;lmagan manzilga (HTTPS emas) yo&apos;naltirdi, yuklab olish to&apos;xtatildi.</source>
        <translation>Сервер хавфсиз бўлмаган манзилга (HTTPS эмас) йўналтирди, юклаб олиш тўхтатилди.</translation>
    </message>
    <message>
        <source>Server yuklab olishni cheksiz yo&apos;naltiryapti, yuklab olish to&apos;xtatildi. Keyinroq qayta urinib ko&apos;ring.</source>
        <translation>Сервер юклаб олишни чексиз йўналтиряпти, юклаб олиш тўхтатилди. Кейинроқ қайта уриниб кўринг.</translation>
    </message>
    <message>
        <source>Faylni o&apos;qib bo&apos;lmadi: %1 (%2).</source>
        <extracomment>%1 is the quoted file name, %2 the system&apos;s reason.</extracomment>
        <translation>Файлни ўқиб бўлмади: %1 (%2).</translation>
    </message>
    <message>
        <source>%1 fayl emas. Model faylini tanlang.</source>
        <translation>%1 файл эмас. Модель файлини танланг.</translation>
    </message>
    <message>
        <source>%1 Talqo ishlata oladigan whisper.cpp modeli emas yoki to&apos;liq emas. Boshqa faylni tanlang.</source>
        <translation>%1 Talqo ишлата оладиган whisper.cpp модели эмас ёки тўлиқ эмас. Бошқа файлни танланг.</translation>
    </message>
    <message>
        <source>yuklab olingan</source>
        <translation>юклаб олинган</translation>
    </message>
</context>
<context>
    <name>ModelWindowTexts</name>
    <message>
        <source>%1 — %2, import qilingan</source>
        <extracomment>%1 is the model&apos;s title, %2 its size.</extracomment>
        <translation>%1 — %2, импорт қилинган</translation>
    </message>
    <message>
        <source>Yuklab olinmoqda… %1 / %2</source>
        <extracomment>Bytes fetched and the total.</extracomment>
        <translation>Юклаб олинмоқда… %1 / %2</translation>
    </message>
    <message>
        <source>O&apos;girilmoqda… %1 %</source>
        <extracomment>%1 is the share converted, in per cent.</extracomment>
        <translation>Ўгирилмоқда… %1 %</translation>
    </message>
    <message>
        <source>Sinalmoqda…</source>
        <translation>Синалмоқда…</translation>
    </message>
</context>
<context>
    <name>PortalHotKeyRegistrar</name>
    <message>
        <source>Diktovkani boshlash yoki to&apos;xtatish</source>
        <translation>Диктовкани бошлаш ёки тўхтатиш</translation>
    </message>
</context>
<context>
    <name>SettingsRefusalAlert</name>
    <message>
        <source>Avtomatik ishga tushirish sozlanmadi</source>
        <translation>Автоматик ишга тушириш созланмади</translation>
    </message>
    <message>
        <source>Tizim bu amalni rad etdi. Avtomatik ishga tushirishni ~/.config/autostart orqali qo&apos;lda yoqishingiz mumkin.</source>
        <translation>Тизим бу амални рад этди. Автоматик ишга туширишни ~/.config/autostart орқали қўлда ёқишингиз мумкин.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Kamida bitta modifikator (Ctrl, Alt, Shift, Super) kerak.</source>
        <translation>Камида битта модификатор (Ctrl, Alt, Shift, Super) керак.</translation>
    </message>
    <message>
        <source>Tanlangan model keyingi diktovkadan ishlaydi.</source>
        <translation>Танланган модель кейинги диктовкадан ишлайди.</translation>
    </message>
    <message>
        <source>(tizim standarti)</source>
        <translation>(тизим стандарти)</translation>
    </message>
    <message>
        <source>Talqo — Sozlamalar</source>
        <translation>Talqo — Созламалар</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Yuklab olish</source>
        <translation>Юклаб олиш</translation>
    </message>
    <message>
        <source>Tanlangan modelni yuklab olish</source>
        <translation>Танланган моделни юклаб олиш</translation>
    </message>
    <message>
        <source>O&apos;chirish</source>
        <translation>Ўчириш</translation>
    </message>
    <message>
        <source>Tanlangan modelni o&apos;chirish</source>
        <translation>Танланган моделни ўчириш</translation>
    </message>
    <message>
        <source>Hugging Face&apos;dan qo&apos;shish…</source>
        <translation>Hugging Face&apos;дан қўшиш…</translation>
    </message>
    <message>
        <source>Bu model hozir ishlatilmoqda — matnga o&apos;girish tugagach o&apos;chiring.</source>
        <translation>Бу модель ҳозир ишлатилмоқда — матнга ўгириш тугагач ўчиринг.</translation>
    </message>
    <message>
        <source>O&apos;chirib bo&apos;lmadi: %1</source>
        <extracomment>%1 is the system&apos;s reason.</extracomment>
        <translation>Ўчириб бўлмади: %1</translation>
    </message>
    <message>
        <source>Yozuv</source>
        <translation>Ёзув</translation>
    </message>
    <message>
        <source>Lug&apos;at va buyruqlar…</source>
        <translation>Луғат ва буйруқлар…</translation>
    </message>
    <message>
        <source>Shaxsiy lug&apos;at, almashtirishlar va aytilgan tinish belgilari.</source>
        <translation>Шахсий луғат, алмаштиришлар ва айтилган тиниш белгилари.</translation>
    </message>
    <message>
        <source>Lotin</source>
        <translation>Лотин</translation>
    </message>
    <message>
        <source>Кирилл</source>
        <translation>Кирилл</translation>
    </message>
    <message>
        <source>Yangi lotin (2027-yil alifbosi)</source>
        <translation>Янги лотин (2027-йил алифбоси)</translation>
    </message>
    <message>
        <source>Lotin matnida oʻ, gʻ va tutuq belgisini bir xil yozish</source>
        <translation>Лотин матнида oʻ, gʻ ва тутуқ белгисини бир хил ёзиш</translation>
    </message>
    <message>
        <source>Diktovka tugmasi</source>
        <translation>Диктовка тугмаси</translation>
    </message>
    <message>
        <source>Standart (%1)</source>
        <extracomment>%1 is the default key combination, Ctrl+Alt+D.</extracomment>
        <translation>Стандарт (%1)</translation>
    </message>
    <message>
        <source>Standart tugmaga qaytarish: %1</source>
        <translation>Стандарт тугмага қайтариш: %1</translation>
    </message>
    <message>
        <source>Mikrofon</source>
        <translation>Микрофон</translation>
    </message>
    <message>
        <source>Matnni kiritish usuli</source>
        <translation>Матнни киритиш усули</translation>
    </message>
    <message>
        <source>Ish stoli ruxsat oynasini qayta ochadi.</source>
        <translation>Иш столи рухсат ойнасини қайта очади.</translation>
    </message>
    <message>
        <source>Kompyuter yonganda avtomatik ishga tushsin</source>
        <translation>Компьютер ёнганда автоматик ишга тушсин</translation>
    </message>
    <message>
        <source>Nutqni aniqlash: shovqin matnga aylanmasin</source>
        <translation>Нутқни аниқлаш: шовқин матнга айланмасин</translation>
    </message>
    <message>
        <source>Nutq qaysi qurilmada tanilsin: Avtomatik — avval diskret GPU, keyin integratsiyalashgani, bo&apos;lmasa CPU.</source>
        <translation>Нутқ қайси қурилмада танилсин: Автоматик — аввал дискрет GPU, кейин интеграциялашгани, бўлмаса CPU.</translation>
    </message>
    <message>
        <source>Nutq tanish qurilmasi</source>
        <translation>Нутқ таниш қурилмаси</translation>
    </message>
    <message>
        <source>⚡ Tezlashtirish: %1</source>
        <extracomment>%1 is the device speech is recognised on: a GPU&apos;s name or CPU.</extracomment>
        <translation>⚡ Тезлаштириш: %1</translation>
    </message>
    <message>
        <source>Avtomatik</source>
        <translation>Автоматик</translation>
    </message>
    <message>
        <source>Faqat CPU</source>
        <translation>Фақат CPU</translation>
    </message>
    <message>
        <source>⚠ Xato bergani uchun ishlatilmaydi: %1</source>
        <extracomment>%1 lists the graphics devices that failed.</extracomment>
        <translation>⚠ Хато бергани учун ишлатилмайди: %1</translation>
    </message>
    <message>
        <source>♥  Donat qilish</source>
        <translation>♥  Донат қилиш</translation>
    </message>
    <message>
        <source>Donat qilish</source>
        <translation>Донат қилиш</translation>
    </message>
    <message>
        <source>Bekor qilish</source>
        <translation>Бекор қилиш</translation>
    </message>
    <message>
        <source>Saqlash</source>
        <translation>Сақлаш</translation>
    </message>
    <message>
        <source>Tugmani bosing…</source>
        <translation>Тугмани босинг…</translation>
    </message>
    <message>
        <source>Kamida bitta modifikator (Ctrl, Alt, Shift, Super) + tugma. Bekor qilish: Esc</source>
        <translation>Камида битта модификатор (Ctrl, Alt, Shift, Super) + тугма. Бекор қилиш: Esc</translation>
    </message>
    <message>
        <source>Klaviatura ruxsati ✅</source>
        <translation>Клавиатура рухсати ✅</translation>
    </message>
    <message>
        <source>Klaviatura ruxsati…</source>
        <translation>Клавиатура рухсати…</translation>
    </message>
    <message>
        <source>Klaviatura ruxsati berilgan</source>
        <translation>Клавиатура рухсати берилган</translation>
    </message>
    <message>
        <source>Klaviatura ruxsatini so&apos;rash</source>
        <translation>Клавиатура рухсатини сўраш</translation>
    </message>
    <message>
        <source>Kamida bitta modifikator (Ctrl, Alt, Shift, Super) kerak!</source>
        <translation>Камида битта модификатор (Ctrl, Alt, Shift, Super) керак!</translation>
    </message>
    <message>
        <source>Mikrofonlar qidirilmoqda…</source>
        <translation>Микрофонлар қидирилмоқда…</translation>
    </message>
    <message>
        <source>Tizim standarti: %1</source>
        <extracomment>%1 is the name of the system&apos;s default microphone.</extracomment>
        <translation>Тизим стандарти: %1</translation>
    </message>
    <message>
        <source>Mikrofon topilmadi. Qurilma ulanganini tekshiring.</source>
        <translation>Микрофон топилмади. Қурилма уланганини текширинг.</translation>
    </message>
</context>
<context>
    <name>StatusMenu</name>
    <message>
        <source>Diktovka  (%1)</source>
        <extracomment>%1 is the hotkey, e.g. Ctrl+Alt+D.</extracomment>
        <translation>Диктовка  (%1)</translation>
    </message>
    <message>
        <source>Qayta tanish</source>
        <translation>Қайта таниш</translation>
    </message>
    <message>
        <source>Fayl transkripsiyasi…</source>
        <translation>Файл транскрипцияси…</translation>
    </message>
    <message>
        <source>So&apos;nggi matnlar</source>
        <translation>Сўнгги матнлар</translation>
    </message>
    <message>
        <source>Bosib turib gapirish</source>
        <translation>Босиб туриб гапириш</translation>
    </message>
    <message>
        <source>Sozlamalar…</source>
        <translation>Созламалар…</translation>
    </message>
    <message>
        <source>Log faylini ochish…</source>
        <translation>Лог файлини очиш…</translation>
    </message>
    <message>
        <source>Ruxsatlarni tekshirish…</source>
        <translation>Рухсатларни текшириш…</translation>
    </message>
    <message>
        <source>Yo&apos;riqnoma…</source>
        <translation>Йўриқнома…</translation>
    </message>
    <message>
        <source>Chiqish</source>
        <translation>Чиқиш</translation>
    </message>
    <message numerus="yes">
        <source>Qayta tanish (%n ta yozuv)</source>
        <translation>
            <numerusform>Қайта таниш (%n та ёзув)</numerusform>
            <numerusform>Қайта таниш (%n та ёзув)</numerusform>
        </translation>
    </message>
    <message>
        <source>Hali matn yo&apos;q</source>
        <translation>Ҳали матн йўқ</translation>
    </message>
    <message>
        <source>Tarixni saqlash</source>
        <translation>Тарихни сақлаш</translation>
    </message>
    <message>
        <source>Tarixni tozalash…</source>
        <translation>Тарихни тозалаш…</translation>
    </message>
</context>
<context>
    <name>StopDownloadAlert</name>
    <message>
        <source>Yuklab olish to&apos;xtatilsinmi?</source>
        <translation>Юклаб олиш тўхтатилсинми?</translation>
    </message>
    <message>
        <source>Modelsiz diktovka ishlamaydi. Yuklangan qism saqlanadi — keyinroq tizim trayidagi 🎙 ikonka orqali davom ettirishingiz mumkin.</source>
        <translation>Моделсиз диктовка ишламайди. Юкланган қисм сақланади — кейинроқ тизим трайидаги 🎙 иконка орқали давом эттиришингиз мумкин.</translation>
    </message>
    <message>
        <source>Davom ettirish</source>
        <translation>Давом эттириш</translation>
    </message>
    <message>
        <source>To&apos;xtatish</source>
        <translation>Тўхтатиш</translation>
    </message>
    <message>
        <source>Yuklab olishni to&apos;xtatish</source>
        <translation>Юклаб олишни тўхтатиш</translation>
    </message>
    <message>
        <source>Yuklab olishni davom ettirish</source>
        <translation>Юклаб олишни давом эттириш</translation>
    </message>
</context>
<context>
    <name>WelcomeWindow</name>
    <message>
        <source>Istalgan joyda diktovka qilish uchun quyidagi buyruqni ish stolining klaviatura sozlamalarida qisqa tugmaga biriktiring.
GNOME/KDE: Sozlamalar → Klaviatura → Maxsus qisqa tugmalar.</source>
        <translation>Исталган жойда диктовка қилиш учун қуйидаги буйруқни иш столининг клавиатура созламаларида қисқа тугмага бириктиринг.
GNOME/KDE: Созламалар → Клавиатура → Махсус қисқа тугмалар.</translation>
    </message>
    <message>
        <source>Wayland seansida diktovka tugmasi faqat X11 oynalari faol bo&apos;lganda ishlaydi. %1</source>
        <extracomment>%1 is the sentence that says how to bind the command.</extracomment>
        <translation>Wayland сеансида диктовка тугмаси фақат X11 ойналари фаол бўлганда ишлайди. %1</translation>
    </message>
    <message>
        <source>Ish stoli diktovka tugmasini biriktirmadi. %1</source>
        <extracomment>%1 is the sentence that says how to bind the command.</extracomment>
        <translation>Иш столи диктовка тугмасини бириктирмади. %1</translation>
    </message>
    <message>
        <source>Ish stoli diktovka tugmasini (%1) biriktirdi: u har qanday oynada ishlaydi. Uni ish stolining qisqa tugmalar sozlamalarida o&apos;zgartirish mumkin.</source>
        <extracomment>%1 is the key combination the desktop bound, such as Ctrl+Alt+D.</extracomment>
        <translation>Иш столи диктовка тугмасини (%1) бириктирди: у ҳар қандай ойнада ишлайди. Уни иш столининг қисқа тугмалар созламаларида ўзгартириш мумкин.</translation>
    </message>
    <message>
        <source>Istalgan joyda %1 bosing → o&apos;zbekcha gapiring → matn yoziladi.</source>
        <extracomment>%1 is the dictation key combination, such as Ctrl+Alt+D.</extracomment>
        <translation>Исталган жойда %1 босинг → ўзбекча гапиринг → матн ёзилади.</translation>
    </message>
    <message>
        <source>Xush kelibsiz!</source>
        <translation>Хуш келибсиз!</translation>
    </message>
    <message>
        <source>Sozlamalar: tizim trayidagi 🎙 ikonkani bosing.</source>
        <translation>Созламалар: тизим трайидаги 🎙 иконкани босинг.</translation>
    </message>
    <message>
        <source>Sozlamalar: tizim trayidagi mikrofon ikonkasini bosing.</source>
        <translation>Созламалар: тизим трайидаги микрофон иконкасини босинг.</translation>
    </message>
    <message>
        <source>1. Mikrofon ruxsati</source>
        <translation>1. Микрофон рухсати</translation>
    </message>
    <message>
        <source>Ovozingizni eshitish uchun.</source>
        <translation>Овозингизни эшитиш учун.</translation>
    </message>
    <message>
        <source>Mikrofon ruxsatini so&apos;rash</source>
        <translation>Микрофон рухсатини сўраш</translation>
    </message>
    <message>
        <source>Klaviatura ruxsatini so&apos;rash</source>
        <translation>Клавиатура рухсатини сўраш</translation>
    </message>
    <message>
        <source>Ruxsat so&apos;rash</source>
        <translation>Рухсат сўраш</translation>
    </message>
    <message>
        <source>Kompyuter yonganda avtomatik ishga tushsin</source>
        <translation>Компьютер ёнганда автоматик ишга тушсин</translation>
    </message>
    <message>
        <source>Boshladik!</source>
        <translation>Бошладик!</translation>
    </message>
    <message>
        <source>Wayland seansi</source>
        <translation>Wayland сеанси</translation>
    </message>
    <message>
        <source>Qisqa tugma uchun buyruq</source>
        <translation>Қисқа тугма учун буйруқ</translation>
    </message>
    <message>
        <source>Buyruqni nusxalash</source>
        <translation>Буйруқни нусхалаш</translation>
    </message>
    <message>
        <source>2. Klaviatura ruxsati</source>
        <translation>2. Клавиатура рухсати</translation>
    </message>
    <message>
        <source>Tugma ish stoli ruxsat oynasini ochadi.</source>
        <translation>Тугма иш столи рухсат ойнасини очади.</translation>
    </message>
    <message>
        <source>Bu seansda ishlamaydi — matn clipboard&apos;da qoladi.</source>
        <translation>Бу сеансда ишламайди — матн clipboard&apos;да қолади.</translation>
    </message>
    <message>
        <source>Mikrofon ruxsati</source>
        <translation>Микрофон рухсати</translation>
    </message>
    <message>
        <source>2. Boshqa oynalarga yozish</source>
        <translation>2. Бошқа ойналарга ёзиш</translation>
    </message>
    <message>
        <source>Matnni faol oynaga yozish uchun (Ctrl+V).</source>
        <translation>Матнни фаол ойнага ёзиш учун (Ctrl+V).</translation>
    </message>
    <message>
        <source>%1: berilgan</source>
        <extracomment>%1 names the permission, such as &quot;1. Mikrofon ruxsati&quot;.</extracomment>
        <translation>%1: берилган</translation>
    </message>
    <message>
        <source>%1: berilmagan</source>
        <translation>%1: берилмаган</translation>
    </message>
</context>
<context>
    <name>Whisper</name>
    <message>
        <source>Yangi model whisper.cpp&apos;da ishlamadi: uni yuklab yoki tanib bo&apos;lmadi.</source>
        <translation>Янги модель whisper.cpp&apos;да ишламади: уни юклаб ёки таниб бўлмади.</translation>
    </message>
    <message>
        <source>Audio juda uzun: 37 soatdan uzun yozuvni matnga o&apos;girib bo&apos;lmaydi</source>
        <translation>Аудио жуда узун: 37 соатдан узун ёзувни матнга ўгириб бўлмайди</translation>
    </message>
    <message>
        <source>Model fayli topilmadi</source>
        <translation>Модель файли топилмади</translation>
    </message>
    <message>
        <source>Model yuklanmadi (kod %1)</source>
        <translation>Модель юкланмади (код %1)</translation>
    </message>
</context>
<context>
    <name>WordFiles</name>
    <message>
        <source>%1-qator: %2</source>
        <extracomment>%1 is the line number, %2 why the line is skipped.</extracomment>
        <translation>%1-қатор: %2</translation>
    </message>
    <message>
        <source>yaroqsiz belgilar</source>
        <translation>яроқсиз белгилар</translation>
    </message>
    <message>
        <source>juda uzun</source>
        <translation>жуда узун</translation>
    </message>
    <message>
        <source>eshitilgan va yoziladigan so&apos;z orasida tab yo&apos;q</source>
        <translation>эшитилган ва ёзиладиган сўз орасида таб йўқ</translation>
    </message>
    <message>
        <source>tab bittadan ko&apos;p</source>
        <translation>таб биттадан кўп</translation>
    </message>
    <message>
        <source>eshitilgan so&apos;z bo&apos;sh</source>
        <translation>эшитилган сўз бўш</translation>
    </message>
    <message>
        <source>bu so&apos;z yuqoriroqda almashtirilgan</source>
        <translation>бу сўз юқорироқда алмаштирилган</translation>
    </message>
    <message>
        <source>fayl juda katta</source>
        <translation>файл жуда катта</translation>
    </message>
    <message>
        <source>fayl ochilmadi</source>
        <translation>файл очилмади</translation>
    </message>
    <message>
        <source>fayl topilmadi</source>
        <translation>файл топилмади</translation>
    </message>
    <message>
        <source>bu matn fayli emas</source>
        <translation>бу матн файли эмас</translation>
    </message>
    <message>
        <source>faylda so&apos;z topilmadi</source>
        <translation>файлда сўз топилмади</translation>
    </message>
</context>
<context>
    <name>WordsWindow</name>
    <message>
        <source>Lug&apos;atga qo&apos;shish</source>
        <translation>Луғатга қўшиш</translation>
    </message>
    <message>
        <source>Matn fayllari (*.txt *.csv *.tsv);;Barcha fayllar (*)</source>
        <translation>Матн файллари (*.txt *.csv *.tsv);;Барча файллар (*)</translation>
    </message>
    <message>
        <source>Oxirgi diktovkada lug&apos;atning %1 ta yozuvidan faqat oxirgi %2 tasi modelga sig&apos;di.</source>
        <extracomment>%1 is how many entries the dictionary has, %2 how many of the last ones the model took.</extracomment>
        <translation>Охирги диктовкада луғатнинг %1 та ёзувидан фақат охирги %2 таси моделга сиғди.</translation>
    </message>
    <message>
        <source>Talqo — Lug&apos;at va buyruqlar</source>
        <translation>Talqo — Луғат ва буйруқлар</translation>
    </message>
    <message>
        <source>Shaxsiy lug&apos;at</source>
        <translation>Шахсий луғат</translation>
    </message>
    <message>
        <source>Ismlar, joy nomlari, atamalar va qisqartmalar — har qatorda bittadan. Model ularni shu yozilishda tanishga harakat qiladi. Ro&apos;yxat modelga sig&apos;masa, oxirgi qo&apos;shilganlari olinadi.</source>
        <translation>Исмлар, жой номлари, атамалар ва қисқартмалар — ҳар қаторда биттадан. Модель уларни шу ёзилишда танишга ҳаракат қилади. Рўйхат моделга сиғмаса, охирги қўшилганлари олинади.</translation>
    </message>
    <message>
        <source>Shaxsiy lug&apos;at, har qatorda bitta so&apos;z</source>
        <translation>Шахсий луғат, ҳар қаторда битта сўз</translation>
    </message>
    <message>
        <source>Fayldan qo&apos;shish…</source>
        <translation>Файлдан қўшиш…</translation>
    </message>
    <message>
        <source>Lug&apos;atga fayldan qo&apos;shish</source>
        <translation>Луғатга файлдан қўшиш</translation>
    </message>
    <message>
        <source>Almashtirishlar</source>
        <translation>Алмаштиришлар</translation>
    </message>
    <message>
        <source>Model doim xato yozadigan so&apos;zlar: butun so&apos;z almashtiriladi, bosh harf saqlanadi.</source>
        <translation>Модель доим хато ёзадиган сўзлар: бутун сўз алмаштирилади, бош ҳарф сақланади.</translation>
    </message>
    <message>
        <source>Almashtirishlar: eshitilgan so&apos;z va yoziladigan so&apos;z</source>
        <translation>Алмаштиришлар: эшитилган сўз ва ёзиладиган сўз</translation>
    </message>
    <message>
        <source>Eshitilgan</source>
        <translation>Эшитилган</translation>
    </message>
    <message>
        <source>Yoziladigan</source>
        <translation>Ёзиладиган</translation>
    </message>
    <message>
        <source>Qo&apos;shish</source>
        <translation>Қўшиш</translation>
    </message>
    <message>
        <source>Almashtirish qo&apos;shish</source>
        <translation>Алмаштириш қўшиш</translation>
    </message>
    <message>
        <source>O&apos;chirish</source>
        <translation>Ўчириш</translation>
    </message>
    <message>
        <source>Tanlangan almashtirishni o&apos;chirish</source>
        <translation>Танланган алмаштиришни ўчириш</translation>
    </message>
    <message>
        <source>Aytilgan tinish belgilari: «vergul», «nuqta», «so&apos;roq belgisi», «yangi qator»…</source>
        <translation>Айтилган тиниш белгилари: «вергул», «нуқта», «сўроқ белгиси», «янги қатор»…</translation>
    </message>
    <message>
        <source>Matndan keyin bo&apos;sh joy</source>
        <translation>Матндан кейин бўш жой</translation>
    </message>
    <message>
        <source>Bekor qilish</source>
        <translation>Бекор қилиш</translation>
    </message>
    <message>
        <source>Saqlash</source>
        <translation>Сақлаш</translation>
    </message>
    <message>
        <source>Fayl qo&apos;shilmadi: %1</source>
        <extracomment>%1 is the reason.</extracomment>
        <translation>Файл қўшилмади: %1</translation>
    </message>
    <message>
        <source>%1 ta so&apos;z qo&apos;shildi — saqlashni unutmang</source>
        <extracomment>%1 is how many words were added.</extracomment>
        <translation>%1 та сўз қўшилди — сақлашни унутманг</translation>
    </message>
    <message>
        <source>Saqlanmadi: %1</source>
        <extracomment>%1 is the reason.</extracomment>
        <translation>Сақланмади: %1</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>matn standart chiqishga yozilmadi</source>
        <translation>матн стандарт чиқишга ёзилмади</translation>
    </message>
    <message>
        <source>--model ishlab turgan nusxaga ta&apos;sir qilmaydi</source>
        <translation>--model ишлаб турган нусхага таъсир қилмайди</translation>
    </message>
    <message>
        <source>ishlab turgan nusxa javob bermadi (%1)</source>
        <translation>ишлаб турган нусха жавоб бермади (%1)</translation>
    </message>
</context>
</TS>
