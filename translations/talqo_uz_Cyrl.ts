<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uz_Cyrl" sourcelanguage="uz">
<context>
    <name>ClearHistoryAlert</name>
    <message>
        <source>Tarix tozalansinmi?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>So&apos;nggi matnlarning hammasi o&apos;chiriladi. Buni qaytarib bo&apos;lmaydi.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bekor qilish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tozalash</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>bo&apos;sh fayl nomi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bir martagina berilishi mumkin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 uchun yo&apos;l berilmagan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--import-model uchun OWNER/NAME yoki papka berilmagan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--quantize uchun tur: q5_0, q8_0 yoki f16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yozuv bir martagina berilishi mumkin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 uchun yozuv: latin, cyrillic yoki latin2027</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>noma&apos;lum parametr: %1 (talqo --help)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--devices boshqa buyruqlar bilan birga ishlatilmaydi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--import-model boshqa buyruqlar bilan birga ishlatilmaydi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--quantize faqat --import-model bilan ishlaydi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--convert faqat standart kirishdagi matnni o&apos;giradi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 va %2 birga ishlatilmaydi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--transcribe uchun fayl berilmagan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--output faqat --transcribe bilan ishlaydi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--script faqat --transcribe bilan ishlaydi</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLineImport</name>
    <message>
        <source>yuklab olinmoqda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>o&apos;girilmoqda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sinalmoqda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; na papka, na OWNER/NAME[@REVIZIYA] ko&apos;rinishidagi repozitoriy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>internet kutilmoqda</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConversionFailure</name>
    <message>
        <source>Bu papkada Whisper modeli topilmadi: config.json yo&apos;q.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bu PEFT adapteri, to&apos;liq model emas. Asosiy model bilan birlashtirilgan nusxasini tanlang.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bu Whisper modeli emas. Talqo faqat Whisper modellarini o&apos;gira oladi.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bu Whisper modeli emas (%1). Talqo faqat Whisper modellarini o&apos;gira oladi.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>config.json&apos;dagi qiymatlar whisper.cpp uchun yaroqsiz.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mel kanallari soni %1 — faqat 80 yoki 128 qo&apos;llanadi.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lug&apos;at topilmadi: vocab.json ham, tokenizer.json ham yo&apos;q.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lug&apos;at model bilan mos emas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model og&apos;irliklari topilmadi: model.safetensors yoki pytorch_model.bin kerak.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; og&apos;irliklarning o&apos;zi emas, Git LFS ko&apos;rsatkichi. Faylni to&apos;liq yuklab oling (git lfs pull).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indeksda ko&apos;rsatilgan &apos;%1&apos; fayli yo&apos;q.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Og&apos;irliklar fayli buzilgan yoki to&apos;liq emas: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model tuzilishi config.json bilan mos emas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Faylga yozib bo&apos;lmadi: %1. Diskda joy borligini tekshiring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O&apos;girilgan model tekshiruvdan o&apos;tmadi.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O&apos;girish bekor qilindi.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceChoice</name>
    <message>
        <source>ishlatiladi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dasturiy, ishlatilmaydi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bu drayver bilan xato berdi, ishlatilmaydi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;Faqat CPU&quot; tanlangan, ishlatilmaydi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vulkan moduli uni qo&apos;llamaydi, ishlatilmaydi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ishlatilmaydi: %1 afzal</source>
        <extracomment>%1 is the device recognition runs on.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceReport</name>
    <message>
        <source>Avtomatik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Faqat CPU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPU topilmadi (Vulkan drayveri o&apos;rnatilmagan yoki GPU yo&apos;q).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Talqo ko&apos;rgan GPU&apos;lar:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tanish: %1 (sozlama: %2)</source>
        <extracomment>%1 is the device recognition runs on, %2 the setting.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DictationCycle</name>
    <message>
        <source>Matn clipboard&apos;da — Ctrl+V bosing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — menyuda «Qayta tanish»</source>
        <extracomment>%1 is why the take was not recognised; the menu item is &quot;Qayta tanish&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminalga yangi qator yuborilmadi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mikrofonga ruxsat yo&apos;q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mikrofondan ovoz kelmadi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matnga o&apos;girilmoqda…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yozilmoqda… (yana %1)</source>
        <extracomment>%1 is the hotkey that stops the take, e.g. Ctrl+Alt+D.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nutq eshitilmadi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Juda qisqa — kamida 1 soniya gapiring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ovoz aniqlanmadi — balandroq gapiring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bekor qilindi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nusxalandi</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n ta tanilmagan yozuv bor</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FileTranscriptTexts</name>
    <message>
        <source>Transkripsiya uchun audio yoki video faylni tanlang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tayyorlanmoqda…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio ajratilmoqda…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transkripsiya qilinmoqda…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transkripsiyani saqlash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Matn clipboard&apos;ga ko&apos;chirildi. Faylga saqlaysizmi?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: audio track topilmadi</source>
        <extracomment>%1 is the file&apos;s name.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: fayl bo&apos;sh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: 2 soatdan katta fayl qo&apos;llab-quvvatlanmaydi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: fayl ochilmadi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: audio o&apos;qilmadi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: o&apos;qish xatosi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: matn aniqlanmadi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: saqlanmadi</source>
        <extracomment>%1 is the file or folder the text was to be written to.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 shu buyruqda allaqachon yozilgan</source>
        <extracomment>%1 is a source file, %2 the text file an earlier source of the same command wrote.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubTexts</name>
    <message>
        <source>Repozitoriy nomi noto&apos;g&apos;ri: %1. EGA/NOM yoki EGA/NOM@VERSIYA ko&apos;rinishida yozing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repozitoriy topilmadi: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Versiya topilmadi: %1 (%2)</source>
        <extracomment>%1 is the revision, %2 the repository.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bu repozitoriy yopiq: kirish uchun ruxsat kerak (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bu Transformers modeli emas: config.json yo&apos;q (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bu PEFT adapteri, to&apos;liq model emas: uni import qilib bo&apos;lmaydi (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repozitoriyda model og&apos;irliklari yo&apos;q: model.safetensors ham, pytorch_model.bin ham topilmadi (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indeksda ko&apos;rsatilgan %1 fayli repozitoriyda yo&apos;q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 fayli noto&apos;g&apos;ri: og&apos;irliklar ro&apos;yxati o&apos;qilmadi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server xavfli fayl yo&apos;lini yubordi: %1, import to&apos;xtatildi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server fayllar ro&apos;yxatini noto&apos;g&apos;ri yubordi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server versiyaning commit raqamini bermadi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server javobi haddan tashqari katta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server %1 fayli haqida bir-biriga zid ma&apos;lumot berdi, import to&apos;xtatildi</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportProbe</name>
    <message>
        <source>Papka topilmadi: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InsertMode</name>
    <message>
        <source>Sekin (belgima-belgi yozish) — qo&apos;yish ishlamasa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tez (clipboard orqali qo&apos;yish) — tavsiya etiladi</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LanguageRow</name>
    <message>
        <source>Interfeys tili</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tizim tili</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yangi til Talqo keyingi safar ishga tushganda qo&apos;llanadi.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MicDevice</name>
    <message>
        <source>(standart)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[sifat past]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[mikrofon emas!]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[virtual]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bluetooth mikrofon: ovoz sifati past bo&apos;ladi va matn xato chiqishi mumkin. Iloji bo&apos;lsa ichki yoki simli mikrofonni tanlang.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bu haqiqiy mikrofon emas — virtual qurilma (masalan BlackHole). U tizim ovozini uzatadi, gapirganingizni eshitmaydi.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Birlashtirilgan (aggregate) qurilma — kutilmagan natija berishi mumkin.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModelCatalogue</name>
    <message>
        <source>Talqo modeli (o&apos;zbek tiliga moslangan)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tez</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>o&apos;zbek tiliga moslangan</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModelSpeed</name>
    <message>
        <source>~%1 s / 10 s nutq</source>
        <extracomment>%1 seconds of work for ten seconds of speech, e.g. 2,5.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModelTexts</name>
    <message>
        <source>Server javob bermadi (kod %1). Internetni tekshirib, qayta urinib ko&apos;ring.</source>
        <extracomment>%1 is the HTTP status code.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fayl to&apos;liq yuklanmadi (%1 / %2 bayt). Qayta urinib ko&apos;ring.</source>
        <extracomment>%1 bytes of %2 arrived.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yuklab olingan fayl buzilgan, u o&apos;chirildi. Qayta urinib ko&apos;ring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yuklab olingan faylni tekshirib bo&apos;lmadi: xotira yetmadi. Qayta urinib ko&apos;ring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Faylga yozib bo&apos;lmadi: %1. Diskda joy borligini tekshiring.</source>
        <extracomment>%1 is the system&apos;s reason.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diskda joy yetarli emas: %1 kerak, %2 bo&apos;sh. Joy bo&apos;shatib, qayta urinib ko&apos;ring.</source>
        <extracomment>%1 is the space needed, %2 the space free, e.g. 1.52 GB.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server xavfsiz bo&apos;lmagan manzilga (HTTPS emas) yo&apos;naltirdi, yuklab olish to&apos;xtatildi.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server yuklab olishni cheksiz yo&apos;naltiryapti, yuklab olish to&apos;xtatildi. Keyinroq qayta urinib ko&apos;ring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Faylni o&apos;qib bo&apos;lmadi: %1 (%2).</source>
        <extracomment>%1 is the quoted file name, %2 the system&apos;s reason.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 fayl emas. Model faylini tanlang.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Talqo ishlata oladigan whisper.cpp modeli emas yoki to&apos;liq emas. Boshqa faylni tanlang.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yuklab olingan</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PortalHotKeyRegistrar</name>
    <message>
        <source>Diktovkani boshlash yoki to&apos;xtatish</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusMenu</name>
    <message>
        <source>Diktovka  (%1)</source>
        <extracomment>%1 is the hotkey, e.g. Ctrl+Alt+D.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Qayta tanish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fayl transkripsiyasi…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>So&apos;nggi matnlar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bosib turib gapirish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sozlamalar…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log faylini ochish…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ruxsatlarni tekshirish…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yo&apos;riqnoma…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chiqish</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Qayta tanish (%n ta yozuv)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Hali matn yo&apos;q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarixni saqlash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarixni tozalash…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Whisper</name>
    <message>
        <source>Yangi model whisper.cpp&apos;da ishlamadi: uni yuklab yoki tanib bo&apos;lmadi.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio juda uzun: 37 soatdan uzun yozuvni matnga o&apos;girib bo&apos;lmaydi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model fayli topilmadi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model yuklanmadi (kod %1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WordFiles</name>
    <message>
        <source>%1-qator: %2</source>
        <extracomment>%1 is the line number, %2 why the line is skipped.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yaroqsiz belgilar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>juda uzun</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eshitilgan va yoziladigan so&apos;z orasida tab yo&apos;q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tab bittadan ko&apos;p</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eshitilgan so&apos;z bo&apos;sh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bu so&apos;z yuqoriroqda almashtirilgan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fayl juda katta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fayl ochilmadi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fayl topilmadi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bu matn fayli emas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>faylda so&apos;z topilmadi</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>matn standart chiqishga yozilmadi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--model ishlab turgan nusxaga ta&apos;sir qilmaydi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ishlab turgan nusxa javob bermadi (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
