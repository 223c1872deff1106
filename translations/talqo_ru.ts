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
    <name>CopyButtons</name>
    <message>
        <source>Nusxalash</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Nusxalandi ✓</source>
        <translation>Скопировано ✓</translation>
    </message>
</context>
<context>
    <name>DeleteModelAlert</name>
    <message>
        <source>“%1” o&apos;chirilsinmi?</source>
        <extracomment>%1 is the model&apos;s title.</extracomment>
        <translation>Удалить «%1»?</translation>
    </message>
    <message>
        <source>Kerak bo&apos;lsa, uni keyin qayta yuklab olish mumkin.</source>
        <translation>При необходимости её можно будет загрузить снова.</translation>
    </message>
    <message>
        <source>Bekor qilish</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>O&apos;chirish</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Modelni o&apos;chirish</source>
        <translation>Удалить модель</translation>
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
    <name>DonationWindow</name>
    <message>
        <source>Donat qilish</source>
        <translation>Пожертвовать</translation>
    </message>
    <message>
        <source>Talqo&apos;ni qo&apos;llab-quvvatlash</source>
        <translation>Поддержать Talqo</translation>
    </message>
    <message>
        <source>Reklama yo&apos;q, obuna yo&apos;q. Agar foydali bo&apos;lsa va imkoningiz bo&apos;lsa, qo&apos;llab-quvvatlashingiz mumkin — majburiy emas.</source>
        <translation>Без рекламы и подписок. Если программа вам полезна и есть возможность, можете её поддержать — это необязательно.</translation>
    </message>
    <message>
        <source>Bu versiyada donat uchun karta ko&apos;rsatilmagan.</source>
        <translation>В этой версии карта для пожертвований не указана.</translation>
    </message>
    <message>
        <source>Yopish</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>%1 karta raqami</source>
        <extracomment>The card&apos;s payment network (HUMO, VISA) and its number, as a screen reader reads the row.</extracomment>
        <translation>Номер карты %1</translation>
    </message>
    <message>
        <source>%1 karta raqamini nusxalash</source>
        <translation>Копировать номер карты %1</translation>
    </message>
    <message>
        <source>Karta egasi</source>
        <translation>Владелец карты</translation>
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
    <name>ModelDownloadWindow</name>
    <message>
        <source>Bu faqat bir marta bajariladi. Model ~785 MB — internet tezligiga qarab 5–20 daqiqa olishi mumkin. Ulanish uzilsa, o&apos;sha joydan davom etadi.</source>
        <translation>Это нужно сделать только один раз. Модель ~785 МБ — в зависимости от скорости интернета это займёт 5–20 минут. Если соединение прервётся, загрузка продолжится с того же места.</translation>
    </message>
    <message>
        <source>Yuklangan qism saqlanib qoldi — qayta urinilganda o&apos;sha joydan davom etadi.</source>
        <translation>Загруженная часть сохранена — при повторной попытке загрузка продолжится с того же места.</translation>
    </message>
    <message>
        <source>%1 (%2) Hugging Face&apos;dan yuklab olinib, shu kompyuterda o&apos;giriladi va sinaladi.</source>
        <extracomment>%1 is the model&apos;s title, %2 its size.</extracomment>
        <translation>%1 (%2) загружается с Hugging Face, преобразуется и проверяется на этом компьютере.</translation>
    </message>
    <message>
        <source>%1 (%2) bir marta yuklab olinadi. Ulanish uzilsa, o&apos;sha joydan davom etadi.</source>
        <extracomment>%1 is the model&apos;s title, %2 its size.</extracomment>
        <translation>%1 (%2) загружается один раз. Если соединение прервётся, загрузка продолжится с того же места.</translation>
    </message>
    <message>
        <source>Til modeli yuklab olinmoqda</source>
        <translation>Загрузка языковой модели</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Yuklab olish jarayoni</source>
        <translation>Ход загрузки</translation>
    </message>
    <message>
        <source>Model faylini tanlash…</source>
        <translation>Выбрать файл модели…</translation>
    </message>
    <message>
        <source>Hugging Face&apos;dan qo&apos;shish…</source>
        <translation>Добавить с Hugging Face…</translation>
    </message>
    <message>
        <source>Bekor qilish</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Ulanmoqda…</source>
        <translation>Подключение…</translation>
    </message>
    <message>
        <source>Modelni tanlang</source>
        <translation>Выберите модель</translation>
    </message>
    <message>
        <source>O&apos;zbekchaga moslangan yoki ochiq whisper.cpp modellaridan birini yuklab oling yoki o&apos;zingizdagi model faylini tanlang (yoki: talqo --model FAYL).</source>
        <translation>Загрузите одну из моделей whisper.cpp — настроенную для узбекского или открытую — или выберите свой файл модели (или: talqo --model ФАЙЛ).</translation>
    </message>
    <message>
        <source>Fine-tune Hugging Face&apos;dan bir marta yuklab olinib, shu kompyuterda whisper.cpp modeliga o&apos;giriladi.</source>
        <translation>Дообученная модель один раз загружается с Hugging Face и преобразуется в модель whisper.cpp на этом компьютере.</translation>
    </message>
    <message>
        <source>Bu modelni bu yerda o&apos;girib bo&apos;lmaydi: %1</source>
        <extracomment>%1 is the model&apos;s repository on the Hub, owner/name.</extracomment>
        <translation>Эту модель нельзя преобразовать здесь: %1</translation>
    </message>
    <message>
        <source>%1 / %2  ·  %3/s</source>
        <extracomment>Bytes received, the total and the speed per second.</extracomment>
        <translation>%1 / %2  ·  %3/с</translation>
    </message>
    <message>
        <source>Internet aloqasi kutilmoqda…</source>
        <translation>Ожидание подключения к интернету…</translation>
    </message>
    <message>
        <source>Yuklangan fayl o&apos;chirildi — qayta urinish boshidan boshlanadi.</source>
        <translation>Загруженный файл удалён — повторная попытка начнётся с начала.</translation>
    </message>
    <message>
        <source>Tayyor!</source>
        <translation>Готово!</translation>
    </message>
    <message>
        <source>Model fayli tekshirilmoqda…</source>
        <translation>Проверка файла модели…</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <extracomment>Bytes copied and the total.</extracomment>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Yuklab olish</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Qayta urinish</source>
        <translation>Повторить</translation>
    </message>
</context>
<context>
    <name>ModelFileDialog</name>
    <message>
        <source>Model faylini tanlash</source>
        <translation>Выбор файла модели</translation>
    </message>
    <message>
        <source>whisper.cpp modeli (*.bin);;Barcha fayllar (*)</source>
        <translation>Модель whisper.cpp (*.bin);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Model papkasini tanlash</source>
        <translation>Выбор папки модели</translation>
    </message>
</context>
<context>
    <name>ModelImportDialog</name>
    <message>
        <source>Tekshirilmoqda…</source>
        <translation>Проверка…</translation>
    </message>
    <message>
        <source>q5_0 (tavsiya etiladi)</source>
        <translation>q5_0 (рекомендуется)</translation>
    </message>
    <message>
        <source>ko&apos;rsatilmagan</source>
        <translation>не указана</translation>
    </message>
    <message>
        <source>Format: %1  ·  Hajmi: %2
Litsenziya: %3</source>
        <extracomment>%1 is the file format, %2 the size, %3 the licence.</extracomment>
        <translation>Формат: %1  ·  Размер: %2
Лицензия: %3</translation>
    </message>
    <message>
        <source>%1  ·  commit %2</source>
        <extracomment>%1 is the text before, %2 the first characters of the commit.</extracomment>
        <translation>%1  ·  коммит %2</translation>
    </message>
    <message>
        <source>Talqo — Model qo&apos;shish</source>
        <translation>Talqo — Добавление модели</translation>
    </message>
    <message>
        <source>Hugging Face&apos;dan model qo&apos;shish</source>
        <translation>Добавить модель с Hugging Face</translation>
    </message>
    <message>
        <source>Whisper fine-tune&apos;ining repozitoriysini yozing (egasi/nomi, xohlasangiz @versiya) yoki Transformers fayllari papkasini tanlang.</source>
        <translation>Введите репозиторий дообученной модели Whisper (владелец/имя, при желании @версия) или выберите папку с файлами Transformers.</translation>
    </message>
    <message>
        <source>egasi/nomi</source>
        <translation>владелец/имя</translation>
    </message>
    <message>
        <source>Repozitoriy yoki papka</source>
        <translation>Репозиторий или папка</translation>
    </message>
    <message>
        <source>Papka…</source>
        <translation>Папка…</translation>
    </message>
    <message>
        <source>Transformers fayllari papkasini tanlash</source>
        <translation>Выбрать папку с файлами Transformers</translation>
    </message>
    <message>
        <source>Turi:</source>
        <translation>Тип:</translation>
    </message>
    <message>
        <source>Og&apos;irliklar turi</source>
        <translation>Тип весов</translation>
    </message>
    <message>
        <source>Qo&apos;shish jarayoni</source>
        <translation>Ход добавления</translation>
    </message>
    <message>
        <source>Tekshirish</source>
        <translation>Проверить</translation>
    </message>
    <message>
        <source>Repozitoriyni tekshirish</source>
        <translation>Проверить репозиторий</translation>
    </message>
    <message>
        <source>Qo&apos;shish</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Modelni qo&apos;shish</source>
        <translation>Добавить модель</translation>
    </message>
    <message>
        <source>Ishlatish</source>
        <translation>Использовать</translation>
    </message>
    <message>
        <source>Qo&apos;shilgan modelni ishlatish</source>
        <translation>Использовать добавленную модель</translation>
    </message>
    <message>
        <source>Yopish</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Repozitoriy nomini yozing yoki papkani tanlang.</source>
        <translation>Введите имя репозитория или выберите папку.</translation>
    </message>
    <message>
        <source>Internet aloqasi kutilmoqda…</source>
        <translation>Ожидание подключения к интернету…</translation>
    </message>
    <message>
        <source>Ulanmoqda…</source>
        <translation>Подключение…</translation>
    </message>
    <message>
        <source>Tayyor: “%1” modeli o&apos;rnatildi. Uni hozir ishlatish mumkin.</source>
        <extracomment>%1 is the new model&apos;s name.</extracomment>
        <translation>Готово: модель «%1» установлена. Её уже можно использовать.</translation>
    </message>
    <message>
        <source>Bekor qilindi.</source>
        <translation>Отменено.</translation>
    </message>
    <message>
        <source>Bekor qilish</source>
        <translation>Отмена</translation>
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
    <name>ModelWindowTexts</name>
    <message>
        <source>%1 — %2, import qilingan</source>
        <extracomment>%1 is the model&apos;s title, %2 its size.</extracomment>
        <translation>%1 — %2, импортирована</translation>
    </message>
    <message>
        <source>Yuklab olinmoqda… %1 / %2</source>
        <extracomment>Bytes fetched and the total.</extracomment>
        <translation>Загрузка… %1 / %2</translation>
    </message>
    <message>
        <source>O&apos;girilmoqda… %1 %</source>
        <extracomment>%1 is the share converted, in per cent.</extracomment>
        <translation>Преобразование… %1 %</translation>
    </message>
    <message>
        <source>Sinalmoqda…</source>
        <translation>Проверка…</translation>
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
    <name>SettingsRefusalAlert</name>
    <message>
        <source>Avtomatik ishga tushirish sozlanmadi</source>
        <translation>Не удалось настроить автозапуск</translation>
    </message>
    <message>
        <source>Tizim bu amalni rad etdi. Avtomatik ishga tushirishni ~/.config/autostart orqali qo&apos;lda yoqishingiz mumkin.</source>
        <translation>Система отклонила это действие. Автозапуск можно включить вручную через ~/.config/autostart.</translation>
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
        <translation>Нужен хотя бы один модификатор (Ctrl, Alt, Shift, Super).</translation>
    </message>
    <message>
        <source>Tanlangan model keyingi diktovkadan ishlaydi.</source>
        <translation>Выбранная модель будет работать со следующей диктовки.</translation>
    </message>
    <message>
        <source>(tizim standarti)</source>
        <translation>(по умолчанию в системе)</translation>
    </message>
    <message>
        <source>Talqo — Sozlamalar</source>
        <translation>Talqo — Настройки</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message>
        <source>Yuklab olish</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Tanlangan modelni yuklab olish</source>
        <translation>Загрузить выбранную модель</translation>
    </message>
    <message>
        <source>O&apos;chirish</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Tanlangan modelni o&apos;chirish</source>
        <translation>Удалить выбранную модель</translation>
    </message>
    <message>
        <source>Hugging Face&apos;dan qo&apos;shish…</source>
        <translation>Добавить с Hugging Face…</translation>
    </message>
    <message>
        <source>Bu model hozir ishlatilmoqda — matnga o&apos;girish tugagach o&apos;chiring.</source>
        <translation>Эта модель сейчас используется — удалите её, когда распознавание закончится.</translation>
    </message>
    <message>
        <source>O&apos;chirib bo&apos;lmadi: %1</source>
        <extracomment>%1 is the system&apos;s reason.</extracomment>
        <translation>Не удалось удалить: %1</translation>
    </message>
    <message>
        <source>Yozuv</source>
        <translation>Письменность</translation>
    </message>
    <message>
        <source>Lug&apos;at va buyruqlar…</source>
        <translation>Словарь и команды…</translation>
    </message>
    <message>
        <source>Shaxsiy lug&apos;at, almashtirishlar va aytilgan tinish belgilari.</source>
        <translation>Личный словарь, замены и произносимые знаки препинания.</translation>
    </message>
    <message>
        <source>Lotin</source>
        <translation>Латиница</translation>
    </message>
    <message>
        <source>Кирилл</source>
        <translation>Кириллица</translation>
    </message>
    <message>
        <source>Yangi lotin (2027-yil alifbosi)</source>
        <translation>Новая латиница (алфавит 2027 года)</translation>
    </message>
    <message>
        <source>Lotin matnida oʻ, gʻ va tutuq belgisini bir xil yozish</source>
        <translation>Единообразно писать oʻ, gʻ и апостроф в латинице</translation>
    </message>
    <message>
        <source>Diktovka tugmasi</source>
        <translation>Клавиша диктовки</translation>
    </message>
    <message>
        <source>Standart (%1)</source>
        <extracomment>%1 is the default key combination, Ctrl+Alt+D.</extracomment>
        <translation>По умолчанию (%1)</translation>
    </message>
    <message>
        <source>Standart tugmaga qaytarish: %1</source>
        <translation>Вернуть клавишу по умолчанию: %1</translation>
    </message>
    <message>
        <source>Mikrofon</source>
        <translation>Микрофон</translation>
    </message>
    <message>
        <source>Matnni kiritish usuli</source>
        <translation>Способ ввода текста</translation>
    </message>
    <message>
        <source>Ish stoli ruxsat oynasini qayta ochadi.</source>
        <translation>Снова открывает окно разрешений рабочего стола.</translation>
    </message>
    <message>
        <source>Kompyuter yonganda avtomatik ishga tushsin</source>
        <translation>Запускать при включении компьютера</translation>
    </message>
    <message>
        <source>Nutqni aniqlash: shovqin matnga aylanmasin</source>
        <translation>Обнаружение речи: не превращать шум в текст</translation>
    </message>
    <message>
        <source>Nutq qaysi qurilmada tanilsin: Avtomatik — avval diskret GPU, keyin integratsiyalashgani, bo&apos;lmasa CPU.</source>
        <translation>На каком устройстве распознавать речь: «Автоматически» — сначала дискретный GPU, затем встроенный, иначе CPU.</translation>
    </message>
    <message>
        <source>Nutq tanish qurilmasi</source>
        <translation>Устройство распознавания речи</translation>
    </message>
    <message>
        <source>⚡ Tezlashtirish: %1</source>
        <extracomment>%1 is the device speech is recognised on: a GPU&apos;s name or CPU.</extracomment>
        <translation>⚡ Ускорение: %1</translation>
    </message>
    <message>
        <source>Avtomatik</source>
        <translation>Автоматически</translation>
    </message>
    <message>
        <source>Faqat CPU</source>
        <translation>Только CPU</translation>
    </message>
    <message>
        <source>⚠ Xato bergani uchun ishlatilmaydi: %1</source>
        <extracomment>%1 lists the graphics devices that failed.</extracomment>
        <translation>⚠ Не используются из-за ошибок: %1</translation>
    </message>
    <message>
        <source>♥  Donat qilish</source>
        <translation>♥  Пожертвовать</translation>
    </message>
    <message>
        <source>Donat qilish</source>
        <translation>Пожертвовать</translation>
    </message>
    <message>
        <source>Bekor qilish</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Saqlash</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Tugmani bosing…</source>
        <translation>Нажмите клавиши…</translation>
    </message>
    <message>
        <source>Kamida bitta modifikator (Ctrl, Alt, Shift, Super) + tugma. Bekor qilish: Esc</source>
        <translation>Хотя бы один модификатор (Ctrl, Alt, Shift, Super) + клавиша. Отмена: Esc</translation>
    </message>
    <message>
        <source>Klaviatura ruxsati ✅</source>
        <translation>Доступ к клавиатуре ✅</translation>
    </message>
    <message>
        <source>Klaviatura ruxsati…</source>
        <translation>Доступ к клавиатуре…</translation>
    </message>
    <message>
        <source>Klaviatura ruxsati berilgan</source>
        <translation>Доступ к клавиатуре предоставлен</translation>
    </message>
    <message>
        <source>Klaviatura ruxsatini so&apos;rash</source>
        <translation>Запросить доступ к клавиатуре</translation>
    </message>
    <message>
        <source>Kamida bitta modifikator (Ctrl, Alt, Shift, Super) kerak!</source>
        <translation>Нужен хотя бы один модификатор (Ctrl, Alt, Shift, Super)!</translation>
    </message>
    <message>
        <source>Mikrofonlar qidirilmoqda…</source>
        <translation>Поиск микрофонов…</translation>
    </message>
    <message>
        <source>Tizim standarti: %1</source>
        <extracomment>%1 is the name of the system&apos;s default microphone.</extracomment>
        <translation>По умолчанию в системе: %1</translation>
    </message>
    <message>
        <source>Mikrofon topilmadi. Qurilma ulanganini tekshiring.</source>
        <translation>Микрофон не найден. Проверьте, подключено ли устройство.</translation>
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
    <name>StopDownloadAlert</name>
    <message>
        <source>Yuklab olish to&apos;xtatilsinmi?</source>
        <translation>Остановить загрузку?</translation>
    </message>
    <message>
        <source>Modelsiz diktovka ishlamaydi. Yuklangan qism saqlanadi — keyinroq tizim trayidagi 🎙 ikonka orqali davom ettirishingiz mumkin.</source>
        <translation>Без модели диктовка не работает. Загруженная часть сохранится — продолжить можно позже через значок 🎙 в системном трее.</translation>
    </message>
    <message>
        <source>Davom ettirish</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>To&apos;xtatish</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Yuklab olishni to&apos;xtatish</source>
        <translation>Остановить загрузку</translation>
    </message>
    <message>
        <source>Yuklab olishni davom ettirish</source>
        <translation>Продолжить загрузку</translation>
    </message>
</context>
<context>
    <name>WelcomeWindow</name>
    <message>
        <source>Istalgan joyda diktovka qilish uchun quyidagi buyruqni ish stolining klaviatura sozlamalarida qisqa tugmaga biriktiring.
GNOME/KDE: Sozlamalar → Klaviatura → Maxsus qisqa tugmalar.</source>
        <translation>Чтобы диктовать где угодно, назначьте команде ниже сочетание клавиш в настройках клавиатуры рабочего стола.
GNOME/KDE: Настройки → Клавиатура → Пользовательские сочетания клавиш.</translation>
    </message>
    <message>
        <source>Wayland seansida diktovka tugmasi faqat X11 oynalari faol bo&apos;lganda ishlaydi. %1</source>
        <extracomment>%1 is the sentence that says how to bind the command.</extracomment>
        <translation>В сеансе Wayland клавиша диктовки работает, только когда активно окно X11. %1</translation>
    </message>
    <message>
        <source>Ish stoli diktovka tugmasini biriktirmadi. %1</source>
        <extracomment>%1 is the sentence that says how to bind the command.</extracomment>
        <translation>Рабочий стол не назначил клавишу диктовки. %1</translation>
    </message>
    <message>
        <source>Ish stoli diktovka tugmasini (%1) biriktirdi: u har qanday oynada ishlaydi. Uni ish stolining qisqa tugmalar sozlamalarida o&apos;zgartirish mumkin.</source>
        <extracomment>%1 is the key combination the desktop bound, such as Ctrl+Alt+D.</extracomment>
        <translation>Рабочий стол назначил клавишу диктовки (%1): она работает в любом окне. Изменить её можно в настройках сочетаний клавиш рабочего стола.</translation>
    </message>
    <message>
        <source>Istalgan joyda %1 bosing → o&apos;zbekcha gapiring → matn yoziladi.</source>
        <extracomment>%1 is the dictation key combination, such as Ctrl+Alt+D.</extracomment>
        <translation>Нажмите %1 где угодно → говорите по-узбекски → текст будет введён.</translation>
    </message>
    <message>
        <source>Xush kelibsiz!</source>
        <translation>Добро пожаловать!</translation>
    </message>
    <message>
        <source>Sozlamalar: tizim trayidagi 🎙 ikonkani bosing.</source>
        <translation>Настройки: нажмите значок 🎙 в системном трее.</translation>
    </message>
    <message>
        <source>Sozlamalar: tizim trayidagi mikrofon ikonkasini bosing.</source>
        <translation>Настройки: нажмите значок микрофона в системном трее.</translation>
    </message>
    <message>
        <source>1. Mikrofon ruxsati</source>
        <translation>1. Доступ к микрофону</translation>
    </message>
    <message>
        <source>Ovozingizni eshitish uchun.</source>
        <translation>Чтобы слышать ваш голос.</translation>
    </message>
    <message>
        <source>Mikrofon ruxsatini so&apos;rash</source>
        <translation>Запросить доступ к микрофону</translation>
    </message>
    <message>
        <source>Klaviatura ruxsatini so&apos;rash</source>
        <translation>Запросить доступ к клавиатуре</translation>
    </message>
    <message>
        <source>Ruxsat so&apos;rash</source>
        <translation>Запросить доступ</translation>
    </message>
    <message>
        <source>Kompyuter yonganda avtomatik ishga tushsin</source>
        <translation>Запускать при включении компьютера</translation>
    </message>
    <message>
        <source>Boshladik!</source>
        <translation>Начнём!</translation>
    </message>
    <message>
        <source>Wayland seansi</source>
        <translation>Сеанс Wayland</translation>
    </message>
    <message>
        <source>Qisqa tugma uchun buyruq</source>
        <translation>Команда для сочетания клавиш</translation>
    </message>
    <message>
        <source>Buyruqni nusxalash</source>
        <translation>Копировать команду</translation>
    </message>
    <message>
        <source>2. Klaviatura ruxsati</source>
        <translation>2. Доступ к клавиатуре</translation>
    </message>
    <message>
        <source>Tugma ish stoli ruxsat oynasini ochadi.</source>
        <translation>Кнопка откроет окно разрешений рабочего стола.</translation>
    </message>
    <message>
        <source>Bu seansda ishlamaydi — matn clipboard&apos;da qoladi.</source>
        <translation>В этом сеансе не работает — текст останется в буфере обмена.</translation>
    </message>
    <message>
        <source>Mikrofon ruxsati</source>
        <translation>Доступ к микрофону</translation>
    </message>
    <message>
        <source>2. Boshqa oynalarga yozish</source>
        <translation>2. Ввод в другие окна</translation>
    </message>
    <message>
        <source>Matnni faol oynaga yozish uchun (Ctrl+V).</source>
        <translation>Чтобы вставлять текст в активное окно (Ctrl+V).</translation>
    </message>
    <message>
        <source>%1: berilgan</source>
        <extracomment>%1 names the permission, such as &quot;1. Mikrofon ruxsati&quot;.</extracomment>
        <translation>%1: предоставлен</translation>
    </message>
    <message>
        <source>%1: berilmagan</source>
        <translation>%1: не предоставлен</translation>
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
    <name>WordsWindow</name>
    <message>
        <source>Lug&apos;atga qo&apos;shish</source>
        <translation>Добавить в словарь</translation>
    </message>
    <message>
        <source>Matn fayllari (*.txt *.csv *.tsv);;Barcha fayllar (*)</source>
        <translation>Текстовые файлы (*.txt *.csv *.tsv);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Oxirgi diktovkada lug&apos;atning %1 ta yozuvidan faqat oxirgi %2 tasi modelga sig&apos;di.</source>
        <extracomment>%1 is how many entries the dictionary has, %2 how many of the last ones the model took.</extracomment>
        <translation>Записей в словаре: %1; при последней диктовке в модель поместились только последние %2.</translation>
    </message>
    <message>
        <source>Talqo — Lug&apos;at va buyruqlar</source>
        <translation>Talqo — Словарь и команды</translation>
    </message>
    <message>
        <source>Shaxsiy lug&apos;at</source>
        <translation>Личный словарь</translation>
    </message>
    <message>
        <source>Ismlar, joy nomlari, atamalar va qisqartmalar — har qatorda bittadan. Model ularni shu yozilishda tanishga harakat qiladi. Ro&apos;yxat modelga sig&apos;masa, oxirgi qo&apos;shilganlari olinadi.</source>
        <translation>Имена, названия мест, термины и сокращения — по одному в строке. Модель постарается распознавать их именно в таком написании. Если список не поместится в модель, будут взяты последние добавленные.</translation>
    </message>
    <message>
        <source>Shaxsiy lug&apos;at, har qatorda bitta so&apos;z</source>
        <translation>Личный словарь, по одному слову в строке</translation>
    </message>
    <message>
        <source>Fayldan qo&apos;shish…</source>
        <translation>Добавить из файла…</translation>
    </message>
    <message>
        <source>Lug&apos;atga fayldan qo&apos;shish</source>
        <translation>Добавить в словарь из файла</translation>
    </message>
    <message>
        <source>Almashtirishlar</source>
        <translation>Замены</translation>
    </message>
    <message>
        <source>Model doim xato yozadigan so&apos;zlar: butun so&apos;z almashtiriladi, bosh harf saqlanadi.</source>
        <translation>Слова, которые модель всегда пишет с ошибкой: заменяется всё слово, заглавная буква сохраняется.</translation>
    </message>
    <message>
        <source>Almashtirishlar: eshitilgan so&apos;z va yoziladigan so&apos;z</source>
        <translation>Замены: услышанное слово и записываемое слово</translation>
    </message>
    <message>
        <source>Eshitilgan</source>
        <translation>Услышанное</translation>
    </message>
    <message>
        <source>Yoziladigan</source>
        <translation>Записываемое</translation>
    </message>
    <message>
        <source>Qo&apos;shish</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Almashtirish qo&apos;shish</source>
        <translation>Добавить замену</translation>
    </message>
    <message>
        <source>O&apos;chirish</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Tanlangan almashtirishni o&apos;chirish</source>
        <translation>Удалить выбранную замену</translation>
    </message>
    <message>
        <source>Aytilgan tinish belgilari: «vergul», «nuqta», «so&apos;roq belgisi», «yangi qator»…</source>
        <translation>Произносимые знаки препинания: «vergul», «nuqta», «so&apos;roq belgisi», «yangi qator»…</translation>
    </message>
    <message>
        <source>Matndan keyin bo&apos;sh joy</source>
        <translation>Пробел после текста</translation>
    </message>
    <message>
        <source>Bekor qilish</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Saqlash</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Fayl qo&apos;shilmadi: %1</source>
        <extracomment>%1 is the reason.</extracomment>
        <translation>Файл не добавлен: %1</translation>
    </message>
    <message>
        <source>%1 ta so&apos;z qo&apos;shildi — saqlashni unutmang</source>
        <extracomment>%1 is how many words were added.</extracomment>
        <translation>Добавлено слов: %1 — не забудьте сохранить</translation>
    </message>
    <message>
        <source>Saqlanmadi: %1</source>
        <extracomment>%1 is the reason.</extracomment>
        <translation>Не сохранено: %1</translation>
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
