<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="uz">
<context>
    <name>ClearHistoryAlert</name>
    <message>
        <source>Tarix tozalansinmi?</source>
        <translation>Очистить историю?</translation>
    </message>
    <message>
        <source>So&apos;nggi matnlarning hammasi o&apos;chiriladi. Buni qaytarib bo&apos;lmaydi.</source>
        <translation>Все последние тексты будут удалены. Это действие нельзя отменить.</translation>
    </message>
    <message>
        <source>Bekor qilish</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Tozalash</source>
        <translation>Очистить</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>bo&apos;sh fayl nomi</source>
        <translation>пустое имя файла</translation>
    </message>
    <message>
        <source>%1 bir martagina berilishi mumkin</source>
        <translation>%1 можно указать только один раз</translation>
    </message>
    <message>
        <source>%1 uchun yo&apos;l berilmagan</source>
        <translation>для %1 не указан путь</translation>
    </message>
    <message>
        <source>--import-model uchun OWNER/NAME yoki papka berilmagan</source>
        <translation>для --import-model не указан OWNER/NAME или папка</translation>
    </message>
    <message>
        <source>--quantize uchun tur: q5_0, q8_0 yoki f16</source>
        <translation>тип для --quantize: q5_0, q8_0 или f16</translation>
    </message>
    <message>
        <source>yozuv bir martagina berilishi mumkin</source>
        <translation>письменность можно указать только один раз</translation>
    </message>
    <message>
        <source>%1 uchun yozuv: latin, cyrillic yoki latin2027</source>
        <translation>письменность для %1: latin, cyrillic или latin2027</translation>
    </message>
    <message>
        <source>noma&apos;lum parametr: %1 (talqo --help)</source>
        <translation>неизвестный параметр: %1 (talqo --help)</translation>
    </message>
    <message>
        <source>--devices boshqa buyruqlar bilan birga ishlatilmaydi</source>
        <translation>--devices нельзя сочетать с другими командами</translation>
    </message>
    <message>
        <source>--import-model boshqa buyruqlar bilan birga ishlatilmaydi</source>
        <translation>--import-model нельзя сочетать с другими командами</translation>
    </message>
    <message>
        <source>--quantize faqat --import-model bilan ishlaydi</source>
        <translation>--quantize работает только с --import-model</translation>
    </message>
    <message>
        <source>--convert faqat standart kirishdagi matnni o&apos;giradi</source>
        <translation>--convert переводит только текст со стандартного ввода</translation>
    </message>
    <message>
        <source>%1 va %2 birga ishlatilmaydi</source>
        <translation>%1 и %2 нельзя использовать вместе</translation>
    </message>
    <message>
        <source>--transcribe uchun fayl berilmagan</source>
        <translation>для --transcribe не указан файл</translation>
    </message>
    <message>
        <source>--output faqat --transcribe bilan ishlaydi</source>
        <translation>--output работает только с --transcribe</translation>
    </message>
    <message>
        <source>--script faqat --transcribe bilan ishlaydi</source>
        <translation>--script работает только с --transcribe</translation>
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
        <translation>Использование:
  talqo [--toggle | --cancel | --retry] [--model ПУТЬ] [ФАЙЛ…]
  talqo --transcribe ФАЙЛ… [--output ПАПКА] [--model ПУТЬ] [--script ПИСЬМО]
  talqo --convert ПИСЬМО &lt; ТЕКСТ
  talqo --import-model OWNER/NAME[@РЕВИЗИЯ] | ПАПКА [--quantize q5_0|q8_0|f16]
  talqo --devices

Talqo — офлайн-диктовка для узбекского языка. Программа работает в системном
трее; для каждого пользователя и дисплея работает один экземпляр, последующие
вызовы передают команду запущенному экземпляру.

  ФАЙЛ…               перевести аудио- или видеофайл в текст
  --toggle            начать или остановить диктовку (как горячая клавиша);
                      в настройках клавиатуры рабочего стола этой команде
                      можно назначить клавишу
  --cancel            отменить запись или её распознавание (как Escape)
  --retry             заново распознать нераспознанные записи; текст попадает
                      в буфер обмена и в историю
  --transcribe ФАЙЛ…  перевести файлы в текст в терминале, без окон
  --output ПАПКА      папка для результатов --transcribe
  --model ПУТЬ        использовать этот файл модели при этом запуске
  --script ПИСЬМО     письменность текстов --transcribe: latin, cyrillic или
                      latin2027 (если не указана — из настроек)
  --convert ПИСЬМО    перевести текст со стандартного ввода в эту письменность
                      и вывести на стандартный вывод
  --import-model ИСТОЧНИК
                      преобразовать модель Whisper с Hugging Face
                      (OWNER/NAME[@РЕВИЗИЯ]) или папку файлов Transformers
                      в модель whisper.cpp и установить её; последняя строка
                      вывода — файл модели
  --quantize ТИП      тип преобразованной модели: q5_0 (по умолчанию), q8_0
                      или f16
  --devices           какие GPU видит Talqo, на каком из них идёт распознавание
                      и почему не используются остальные
  --help              эта справка
  --version           версия
</translation>
    </message>
</context>
<context>
    <name>CommandLineImport</name>
    <message>
        <source>yuklab olinmoqda</source>
        <translation>загрузка</translation>
    </message>
    <message>
        <source>o&apos;girilmoqda</source>
        <translation>преобразование</translation>
    </message>
    <message>
        <source>sinalmoqda</source>
        <translation>проверка</translation>
    </message>
    <message>
        <source>&quot;%1&quot; na papka, na OWNER/NAME[@REVIZIYA] ko&apos;rinishidagi repozitoriy</source>
        <translation>«%1» — не папка и не репозиторий вида OWNER/NAME[@РЕВИЗИЯ]</translation>
    </message>
    <message>
        <source>internet kutilmoqda</source>
        <translation>ожидание интернета</translation>
    </message>
</context>
<context>
    <name>ConversionFailure</name>
    <message>
        <source>Bu papkada Whisper modeli topilmadi: config.json yo&apos;q.</source>
        <translation>В этой папке не найдена модель Whisper: нет config.json.</translation>
    </message>
    <message>
        <source>Bu PEFT adapteri, to&apos;liq model emas. Asosiy model bilan birlashtirilgan nusxasini tanlang.</source>
        <translation>Это адаптер PEFT, а не полная модель. Выберите копию, объединённую с базовой моделью.</translation>
    </message>
    <message>
        <source>Bu Whisper modeli emas. Talqo faqat Whisper modellarini o&apos;gira oladi.</source>
        <translation>Это не модель Whisper. Talqo умеет преобразовывать только модели Whisper.</translation>
    </message>
    <message>
        <source>Bu Whisper modeli emas (%1). Talqo faqat Whisper modellarini o&apos;gira oladi.</source>
        <translation>Это не модель Whisper (%1). Talqo умеет преобразовывать только модели Whisper.</translation>
    </message>
    <message>
        <source>config.json&apos;dagi qiymatlar whisper.cpp uchun yaroqsiz.</source>
        <translation>Значения в config.json не подходят для whisper.cpp.</translation>
    </message>
    <message>
        <source>Mel kanallari soni %1 — faqat 80 yoki 128 qo&apos;llanadi.</source>
        <translation>Число мел-каналов — %1, поддерживается только 80 или 128.</translation>
    </message>
    <message>
        <source>Lug&apos;at topilmadi: vocab.json ham, tokenizer.json ham yo&apos;q.</source>
        <translation>Словарь не найден: нет ни vocab.json, ни tokenizer.json.</translation>
    </message>
    <message>
        <source>Lug&apos;at model bilan mos emas.</source>
        <translation>Словарь не соответствует модели.</translation>
    </message>
    <message>
        <source>Model og&apos;irliklari topilmadi: model.safetensors yoki pytorch_model.bin kerak.</source>
        <translation>Веса модели не найдены: нужен model.safetensors или pytorch_model.bin.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; og&apos;irliklarning o&apos;zi emas, Git LFS ko&apos;rsatkichi. Faylni to&apos;liq yuklab oling (git lfs pull).</source>
        <translation>«%1» — не сами веса, а указатель Git LFS. Загрузите файл полностью (git lfs pull).</translation>
    </message>
    <message>
        <source>Indeksda ko&apos;rsatilgan &apos;%1&apos; fayli yo&apos;q.</source>
        <translation>Файла «%1», указанного в индексе, нет.</translation>
    </message>
    <message>
        <source>Og&apos;irliklar fayli buzilgan yoki to&apos;liq emas: %1.</source>
        <translation>Файл весов повреждён или неполон: %1.</translation>
    </message>
    <message>
        <source>Model tuzilishi config.json bilan mos emas.</source>
        <translation>Строение модели не соответствует config.json.</translation>
    </message>
    <message>
        <source>Faylga yozib bo&apos;lmadi: %1. Diskda joy borligini tekshiring.</source>
        <translation>Не удалось записать файл: %1. Проверьте, есть ли место на диске.</translation>
    </message>
    <message>
        <source>O&apos;girilgan model tekshiruvdan o&apos;tmadi.</source>
        <translation>Преобразованная модель не прошла проверку.</translation>
    </message>
    <message>
        <source>O&apos;girish bekor qilindi.</source>
        <translation>Преобразование отменено.</translation>
    </message>
</context>
<context>
    <name>DeviceChoice</name>
    <message>
        <source>ishlatiladi</source>
        <translation>используется</translation>
    </message>
    <message>
        <source>dasturiy, ishlatilmaydi</source>
        <translation>программный, не используется</translation>
    </message>
    <message>
        <source>bu drayver bilan xato berdi, ishlatilmaydi</source>
        <translation>с этим драйвером выдавал ошибки, не используется</translation>
    </message>
    <message>
        <source>&quot;Faqat CPU&quot; tanlangan, ishlatilmaydi</source>
        <translation>выбрано «Только CPU», не используется</translation>
    </message>
    <message>
        <source>Vulkan moduli uni qo&apos;llamaydi, ishlatilmaydi</source>
        <translation>не поддерживается модулем Vulkan, не используется</translation>
    </message>
    <message>
        <source>ishlatilmaydi: %1 afzal</source>
        <extracomment>%1 is the device recognition runs on.</extracomment>
        <translation>не используется: предпочтительнее %1</translation>
    </message>
</context>
<context>
    <name>DeviceReport</name>
    <message>
        <source>Avtomatik</source>
        <translation>Автоматически</translation>
    </message>
    <message>
        <source>Faqat CPU</source>
        <translation>Только CPU</translation>
    </message>
    <message>
        <source>GPU topilmadi (Vulkan drayveri o&apos;rnatilmagan yoki GPU yo&apos;q).</source>
        <translation>GPU не найден (драйвер Vulkan не установлен или GPU нет).</translation>
    </message>
    <message>
        <source>Talqo ko&apos;rgan GPU&apos;lar:</source>
        <translation>GPU, которые видит Talqo:</translation>
    </message>
    <message>
        <source>Tanish: %1 (sozlama: %2)</source>
        <extracomment>%1 is the device recognition runs on, %2 the setting.</extracomment>
        <translation>Распознавание: %1 (настройка: %2)</translation>
    </message>
</context>
<context>
    <name>DictationCycle</name>
    <message>
        <source>Matn clipboard&apos;da — Ctrl+V bosing</source>
        <translation>Текст в буфере обмена — нажмите Ctrl+V</translation>
    </message>
    <message>
        <source>%1 — menyuda «Qayta tanish»</source>
        <extracomment>%1 is why the take was not recognised; the menu item is &quot;Qayta tanish&quot;.</extracomment>
        <translation>%1 — в меню «Распознать заново»</translation>
    </message>
    <message>
        <source>Terminalga yangi qator yuborilmadi</source>
        <translation>Перевод строки в терминал не отправлен</translation>
    </message>
    <message>
        <source>Mikrofonga ruxsat yo&apos;q</source>
        <translation>Нет доступа к микрофону</translation>
    </message>
    <message>
        <source>Mikrofondan ovoz kelmadi</source>
        <translation>С микрофона не поступает звук</translation>
    </message>
    <message>
        <source>Matnga o&apos;girilmoqda…</source>
        <translation>Распознавание…</translation>
    </message>
    <message>
        <source>Yozilmoqda… (yana %1)</source>
        <extracomment>%1 is the hotkey that stops the take, e.g. Ctrl+Alt+D.</extracomment>
        <translation>Запись… (остановить — %1)</translation>
    </message>
    <message>
        <source>Nutq eshitilmadi</source>
        <translation>Речь не слышна</translation>
    </message>
    <message>
        <source>Juda qisqa — kamida 1 soniya gapiring</source>
        <translation>Слишком коротко — говорите хотя бы 1 секунду</translation>
    </message>
    <message>
        <source>Ovoz aniqlanmadi — balandroq gapiring</source>
        <translation>Голос не распознан — говорите громче</translation>
    </message>
    <message>
        <source>Bekor qilindi</source>
        <translation>Отменено</translation>
    </message>
    <message>
        <source>Nusxalandi</source>
        <translation>Скопировано</translation>
    </message>
    <message numerus="yes">
        <source>%n ta tanilmagan yozuv bor</source>
        <translation>
            <numerusform>%n нераспознанная запись</numerusform>
            <numerusform>%n нераспознанные записи</numerusform>
            <numerusform>%n нераспознанных записей</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileTranscriptTexts</name>
    <message>
        <source>Transkripsiya uchun audio yoki video faylni tanlang</source>
        <translation>Выберите аудио- или видеофайл для расшифровки</translation>
    </message>
    <message>
        <source>Tayyorlanmoqda…</source>
        <translation>Подготовка…</translation>
    </message>
    <message>
        <source>Audio ajratilmoqda…</source>
        <translation>Извлечение звука…</translation>
    </message>
    <message>
        <source>Transkripsiya qilinmoqda…</source>
        <translation>Расшифровка…</translation>
    </message>
    <message>
        <source>Transkripsiyani saqlash</source>
        <translation>Сохранить расшифровку</translation>
    </message>
    <message>
        <source>Matn clipboard&apos;ga ko&apos;chirildi. Faylga saqlaysizmi?</source>
        <translation>Текст скопирован в буфер обмена. Сохранить его в файл?</translation>
    </message>
    <message>
        <source>%1: audio track topilmadi</source>
        <extracomment>%1 is the file&apos;s name.</extracomment>
        <translation>%1: звуковая дорожка не найдена</translation>
    </message>
    <message>
        <source>%1: fayl bo&apos;sh</source>
        <translation>%1: файл пуст</translation>
    </message>
    <message>
        <source>%1: 2 soatdan katta fayl qo&apos;llab-quvvatlanmaydi</source>
        <translation>%1: файлы длиннее 2 часов не поддерживаются</translation>
    </message>
    <message>
        <source>%1: fayl ochilmadi</source>
        <translation>%1: не удалось открыть файл</translation>
    </message>
    <message>
        <source>%1: audio o&apos;qilmadi</source>
        <translation>%1: не удалось прочитать звук</translation>
    </message>
    <message>
        <source>%1: o&apos;qish xatosi</source>
        <translation>%1: ошибка чтения</translation>
    </message>
    <message>
        <source>%1: matn aniqlanmadi</source>
        <translation>%1: текст не распознан</translation>
    </message>
    <message>
        <source>%1: saqlanmadi</source>
        <extracomment>%1 is the file or folder the text was to be written to.</extracomment>
        <translation>%1: не сохранено</translation>
    </message>
    <message>
        <source>%1: %2 shu buyruqda allaqachon yozilgan</source>
        <extracomment>%1 is a source file, %2 the text file an earlier source of the same command wrote.</extracomment>
        <translation>%1: %2 уже записан этой командой</translation>
    </message>
</context>
<context>
    <name>HubTexts</name>
    <message>
        <source>Repozitoriy nomi noto&apos;g&apos;ri: %1. EGA/NOM yoki EGA/NOM@VERSIYA ko&apos;rinishida yozing.</source>
        <translation>Неверное имя репозитория: %1. Укажите его в виде ВЛАДЕЛЕЦ/ИМЯ или ВЛАДЕЛЕЦ/ИМЯ@ВЕРСИЯ.</translation>
    </message>
    <message>
        <source>Repozitoriy topilmadi: %1</source>
        <translation>Репозиторий не найден: %1</translation>
    </message>
    <message>
        <source>Versiya topilmadi: %1 (%2)</source>
        <extracomment>%1 is the revision, %2 the repository.</extracomment>
        <translation>Версия не найдена: %1 (%2)</translation>
    </message>
    <message>
        <source>Bu repozitoriy yopiq: kirish uchun ruxsat kerak (%1)</source>
        <translation>Это закрытый репозиторий: нужен доступ (%1)</translation>
    </message>
    <message>
        <source>Bu Transformers modeli emas: config.json yo&apos;q (%1)</source>
        <translation>Это не модель Transformers: нет config.json (%1)</translation>
    </message>
    <message>
        <source>Bu PEFT adapteri, to&apos;liq model emas: uni import qilib bo&apos;lmaydi (%1)</source>
        <translation>Это адаптер PEFT, а не полная модель: его нельзя импортировать (%1)</translation>
    </message>
    <message>
        <source>Repozitoriyda model og&apos;irliklari yo&apos;q: model.safetensors ham, pytorch_model.bin ham topilmadi (%1)</source>
        <translation>В репозитории нет весов модели: не найдены ни model.safetensors, ни pytorch_model.bin (%1)</translation>
    </message>
    <message>
        <source>Indeksda ko&apos;rsatilgan %1 fayli repozitoriyda yo&apos;q</source>
        <translation>Файла %1, указанного в индексе, нет в репозитории</translation>
    </message>
    <message>
        <source>%1 fayli noto&apos;g&apos;ri: og&apos;irliklar ro&apos;yxati o&apos;qilmadi</source>
        <translation>Файл %1 неверен: не удалось прочитать список весов</translation>
    </message>
    <message>
        <source>Server xavfli fayl yo&apos;lini yubordi: %1, import to&apos;xtatildi</source>
        <translation>Сервер прислал опасный путь к файлу: %1, импорт остановлен</translation>
    </message>
    <message>
        <source>Server fayllar ro&apos;yxatini noto&apos;g&apos;ri yubordi</source>
        <translation>Сервер прислал неверный список файлов</translation>
    </message>
    <message>
        <source>Server versiyaning commit raqamini bermadi</source>
        <translation>Сервер не сообщил коммит версии</translation>
    </message>
    <message>
        <source>Server javobi haddan tashqari katta</source>
        <translation>Ответ сервера слишком велик</translation>
    </message>
    <message>
        <source>Server %1 fayli haqida bir-biriga zid ma&apos;lumot berdi, import to&apos;xtatildi</source>
        <translation>Сервер прислал противоречивые сведения о файле %1, импорт остановлен</translation>
    </message>
</context>
<context>
    <name>ImportProbe</name>
    <message>
        <source>Papka topilmadi: %1</source>
        <translation>Папка не найдена: %1</translation>
    </message>
</context>
<context>
    <name>InsertMode</name>
    <message>
        <source>Sekin (belgima-belgi yozish) — qo&apos;yish ishlamasa</source>
        <translation>Медленно (ввод по символу) — если вставка не работает</translation>
    </message>
    <message>
        <source>Tez (clipboard orqali qo&apos;yish) — tavsiya etiladi</source>
        <translation>Быстро (вставка через буфер обмена) — рекомендуется</translation>
    </message>
</context>
<context>
    <name>LanguageRow</name>
    <message>
        <source>Interfeys tili</source>
        <translation>Язык интерфейса</translation>
    </message>
    <message>
        <source>Tizim tili</source>
        <translation>Язык системы</translation>
    </message>
    <message>
        <source>Yangi til Talqo keyingi safar ishga tushganda qo&apos;llanadi.</source>
        <translation>Новый язык будет применён при следующем запуске Talqo.</translation>
    </message>
</context>
<context>
    <name>MicDevice</name>
    <message>
        <source>(standart)</source>
        <translation>(по умолчанию)</translation>
    </message>
    <message>
        <source>[sifat past]</source>
        <translation>[низкое качество]</translation>
    </message>
    <message>
        <source>[mikrofon emas!]</source>
        <translation>[не микрофон!]</translation>
    </message>
    <message>
        <source>[virtual]</source>
        <translation>[виртуальное]</translation>
    </message>
    <message>
        <source>Bluetooth mikrofon: ovoz sifati past bo&apos;ladi va matn xato chiqishi mumkin. Iloji bo&apos;lsa ichki yoki simli mikrofonni tanlang.</source>
        <translation>Bluetooth-микрофон: качество звука будет низким, и в тексте могут быть ошибки. По возможности выберите встроенный или проводной микрофон.</translation>
    </message>
    <message>
        <source>Bu haqiqiy mikrofon emas — virtual qurilma (masalan BlackHole). U tizim ovozini uzatadi, gapirganingizni eshitmaydi.</source>
        <translation>Это не настоящий микрофон, а виртуальное устройство (например, BlackHole). Оно передаёт звук системы и не слышит вашу речь.</translation>
    </message>
    <message>
        <source>Birlashtirilgan (aggregate) qurilma — kutilmagan natija berishi mumkin.</source>
        <translation>Составное (aggregate) устройство — результат может быть неожиданным.</translation>
    </message>
</context>
<context>
    <name>ModelCatalogue</name>
    <message>
        <source>Talqo modeli (o&apos;zbek tiliga moslangan)</source>
        <translation>Модель Talqo (настроена для узбекского)</translation>
    </message>
    <message>
        <source>tez</source>
        <translation>быстрая</translation>
    </message>
    <message>
        <source>o&apos;zbek tiliga moslangan</source>
        <translation>настроена для узбекского</translation>
    </message>
</context>
<context>
    <name>ModelSpeed</name>
    <message>
        <source>~%1 s / 10 s nutq</source>
        <extracomment>%1 seconds of work for ten seconds of speech, e.g. 2,5.</extracomment>
        <translation>~%1 с / 10 с речи</translation>
    </message>
</context>
<context>
    <name>ModelTexts</name>
    <message>
        <source>Server javob bermadi (kod %1). Internetni tekshirib, qayta urinib ko&apos;ring.</source>
        <extracomment>%1 is the HTTP status code.</extracomment>
        <translation>Сервер не ответил (код %1). Проверьте подключение к интернету и попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Fayl to&apos;liq yuklanmadi (%1 / %2 bayt). Qayta urinib ko&apos;ring.</source>
        <extracomment>%1 bytes of %2 arrived.</extracomment>
        <translation>Файл загружен не полностью (%1 / %2 байт). Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Yuklab olingan fayl buzilgan, u o&apos;chirildi. Qayta urinib ko&apos;ring.</source>
        <translation>Загруженный файл повреждён и удалён. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Yuklab olingan faylni tekshirib bo&apos;lmadi: xotira yetmadi. Qayta urinib ko&apos;ring.</source>
        <translation>Не удалось проверить загруженный файл: не хватило памяти. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Faylga yozib bo&apos;lmadi: %1. Diskda joy borligini tekshiring.</source>
        <extracomment>%1 is the system&apos;s reason.</extracomment>
        <translation>Не удалось записать файл: %1. Проверьте, есть ли место на диске.</translation>
    </message>
    <message>
        <source>Diskda joy yetarli emas: %1 kerak, %2 bo&apos;sh. Joy bo&apos;shatib, qayta urinib ko&apos;ring.</source>
        <extracomment>%1 is the space needed, %2 the space free, e.g. 1.52 GB.</extracomment>
        <translation>Недостаточно места на диске: нужно %1, свободно %2. Освободите место и попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>Server xavfsiz bo&apos;lmagan manzilga (HTTPS emas) yo&apos;naltirdi, yuklab olish to&apos;xtatildi.</source>
        <translation>Сервер перенаправил на небезопасный адрес (не HTTPS), загрузка остановлена.</translation>
    </message>
    <message>
        <source>Server yuklab olishni cheksiz yo&apos;naltiryapti, yuklab olish to&apos;xtatildi. Keyinroq qayta urinib ko&apos;ring.</source>
        <translation>Сервер бесконечно перенаправляет загрузку, загрузка остановлена. Попробуйте позже.</translation>
    </message>
    <message>
        <source>Faylni o&apos;qib bo&apos;lmadi: %1 (%2).</source>
        <extracomment>%1 is the quoted file name, %2 the system&apos;s reason.</extracomment>
        <translation>Не удалось прочитать файл: %1 (%2).</translation>
    </message>
    <message>
        <source>%1 fayl emas. Model faylini tanlang.</source>
        <translation>%1 — не файл. Выберите файл модели.</translation>
    </message>
    <message>
        <source>%1 Talqo ishlata oladigan whisper.cpp modeli emas yoki to&apos;liq emas. Boshqa faylni tanlang.</source>
        <translation>%1 — не модель whisper.cpp, с которой может работать Talqo, или она неполная. Выберите другой файл.</translation>
    </message>
    <message>
        <source>yuklab olingan</source>
        <translation>загружена</translation>
    </message>
</context>
<context>
    <name>PortalHotKeyRegistrar</name>
    <message>
        <source>Diktovkani boshlash yoki to&apos;xtatish</source>
        <translation>Начать или остановить диктовку</translation>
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
        <translation>Распознать заново</translation>
    </message>
    <message>
        <source>Fayl transkripsiyasi…</source>
        <translation>Расшифровка файла…</translation>
    </message>
    <message>
        <source>So&apos;nggi matnlar</source>
        <translation>Последние тексты</translation>
    </message>
    <message>
        <source>Bosib turib gapirish</source>
        <translation>Говорить, удерживая клавишу</translation>
    </message>
    <message>
        <source>Sozlamalar…</source>
        <translation>Настройки…</translation>
    </message>
    <message>
        <source>Log faylini ochish…</source>
        <translation>Открыть файл журнала…</translation>
    </message>
    <message>
        <source>Ruxsatlarni tekshirish…</source>
        <translation>Проверить разрешения…</translation>
    </message>
    <message>
        <source>Yo&apos;riqnoma…</source>
        <translation>Инструкция…</translation>
    </message>
    <message>
        <source>Chiqish</source>
        <translation>Выход</translation>
    </message>
    <message numerus="yes">
        <source>Qayta tanish (%n ta yozuv)</source>
        <translation>
            <numerusform>Распознать заново (%n запись)</numerusform>
            <numerusform>Распознать заново (%n записи)</numerusform>
            <numerusform>Распознать заново (%n записей)</numerusform>
        </translation>
    </message>
    <message>
        <source>Hali matn yo&apos;q</source>
        <translation>Текстов пока нет</translation>
    </message>
    <message>
        <source>Tarixni saqlash</source>
        <translation>Сохранять историю</translation>
    </message>
    <message>
        <source>Tarixni tozalash…</source>
        <translation>Очистить историю…</translation>
    </message>
</context>
<context>
    <name>Whisper</name>
    <message>
        <source>Yangi model whisper.cpp&apos;da ishlamadi: uni yuklab yoki tanib bo&apos;lmadi.</source>
        <translation>Новая модель не заработала в whisper.cpp: её не удалось загрузить или распознать ею речь.</translation>
    </message>
    <message>
        <source>Audio juda uzun: 37 soatdan uzun yozuvni matnga o&apos;girib bo&apos;lmaydi</source>
        <translation>Звук слишком длинный: запись длиннее 37 часов нельзя перевести в текст</translation>
    </message>
    <message>
        <source>Model fayli topilmadi</source>
        <translation>Файл модели не найден</translation>
    </message>
    <message>
        <source>Model yuklanmadi (kod %1)</source>
        <translation>Модель не загрузилась (код %1)</translation>
    </message>
</context>
<context>
    <name>WordFiles</name>
    <message>
        <source>%1-qator: %2</source>
        <extracomment>%1 is the line number, %2 why the line is skipped.</extracomment>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <source>yaroqsiz belgilar</source>
        <translation>недопустимые символы</translation>
    </message>
    <message>
        <source>juda uzun</source>
        <translation>слишком длинная</translation>
    </message>
    <message>
        <source>eshitilgan va yoziladigan so&apos;z orasida tab yo&apos;q</source>
        <translation>нет табуляции между услышанным и записываемым словом</translation>
    </message>
    <message>
        <source>tab bittadan ko&apos;p</source>
        <translation>больше одной табуляции</translation>
    </message>
    <message>
        <source>eshitilgan so&apos;z bo&apos;sh</source>
        <translation>услышанное слово пустое</translation>
    </message>
    <message>
        <source>bu so&apos;z yuqoriroqda almashtirilgan</source>
        <translation>это слово уже заменяется выше</translation>
    </message>
    <message>
        <source>fayl juda katta</source>
        <translation>файл слишком большой</translation>
    </message>
    <message>
        <source>fayl ochilmadi</source>
        <translation>не удалось открыть файл</translation>
    </message>
    <message>
        <source>fayl topilmadi</source>
        <translation>файл не найден</translation>
    </message>
    <message>
        <source>bu matn fayli emas</source>
        <translation>это не текстовый файл</translation>
    </message>
    <message>
        <source>faylda so&apos;z topilmadi</source>
        <translation>в файле не найдено слов</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>matn standart chiqishga yozilmadi</source>
        <translation>текст не записан на стандартный вывод</translation>
    </message>
    <message>
        <source>--model ishlab turgan nusxaga ta&apos;sir qilmaydi</source>
        <translation>--model не влияет на уже запущенный экземпляр</translation>
    </message>
    <message>
        <source>ishlab turgan nusxa javob bermadi (%1)</source>
        <translation>запущенный экземпляр не ответил (%1)</translation>
    </message>
</context>
</TS>
