<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="uz">
<context>
    <name>ClearHistoryAlert</name>
    <message>
        <source>Tarix tozalansinmi?</source>
        <translation>Clear the history?</translation>
    </message>
    <message>
        <source>So&apos;nggi matnlarning hammasi o&apos;chiriladi. Buni qaytarib bo&apos;lmaydi.</source>
        <translation>All recent texts will be deleted. This cannot be undone.</translation>
    </message>
    <message>
        <source>Bekor qilish</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Tozalash</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>bo&apos;sh fayl nomi</source>
        <translation>empty file name</translation>
    </message>
    <message>
        <source>%1 bir martagina berilishi mumkin</source>
        <translation>%1 may be given only once</translation>
    </message>
    <message>
        <source>%1 uchun yo&apos;l berilmagan</source>
        <translation>no path given for %1</translation>
    </message>
    <message>
        <source>--import-model uchun OWNER/NAME yoki papka berilmagan</source>
        <translation>no OWNER/NAME or folder given for --import-model</translation>
    </message>
    <message>
        <source>--quantize uchun tur: q5_0, q8_0 yoki f16</source>
        <translation>the type for --quantize: q5_0, q8_0 or f16</translation>
    </message>
    <message>
        <source>yozuv bir martagina berilishi mumkin</source>
        <translation>the script may be given only once</translation>
    </message>
    <message>
        <source>%1 uchun yozuv: latin, cyrillic yoki latin2027</source>
        <translation>the script for %1: latin, cyrillic or latin2027</translation>
    </message>
    <message>
        <source>noma&apos;lum parametr: %1 (talqo --help)</source>
        <translation>unknown option: %1 (talqo --help)</translation>
    </message>
    <message>
        <source>--devices boshqa buyruqlar bilan birga ishlatilmaydi</source>
        <translation>--devices cannot be combined with other commands</translation>
    </message>
    <message>
        <source>--import-model boshqa buyruqlar bilan birga ishlatilmaydi</source>
        <translation>--import-model cannot be combined with other commands</translation>
    </message>
    <message>
        <source>--quantize faqat --import-model bilan ishlaydi</source>
        <translation>--quantize works only with --import-model</translation>
    </message>
    <message>
        <source>--convert faqat standart kirishdagi matnni o&apos;giradi</source>
        <translation>--convert converts only the text on standard input</translation>
    </message>
    <message>
        <source>%1 va %2 birga ishlatilmaydi</source>
        <translation>%1 and %2 cannot be used together</translation>
    </message>
    <message>
        <source>--transcribe uchun fayl berilmagan</source>
        <translation>no file given for --transcribe</translation>
    </message>
    <message>
        <source>--output faqat --transcribe bilan ishlaydi</source>
        <translation>--output works only with --transcribe</translation>
    </message>
    <message>
        <source>--script faqat --transcribe bilan ishlaydi</source>
        <translation>--script works only with --transcribe</translation>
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
        <translation>Usage:
  talqo [--toggle | --cancel | --retry] [--model PATH] [FILE…]
  talqo --transcribe FILE… [--output FOLDER] [--model PATH] [--script SCRIPT]
  talqo --convert SCRIPT &lt; TEXT
  talqo --import-model OWNER/NAME[@REVISION] | FOLDER [--quantize q5_0|q8_0|f16]
  talqo --devices

Talqo — offline dictation for Uzbek. It runs in the system tray; one instance
runs per user and display, and later invocations hand their command to the
running instance.

  FILE…               turn an audio or video file into text
  --toggle            start or stop dictation (same as the hotkey); the
                      desktop&apos;s keyboard settings can bind a key to this
                      command
  --cancel            cancel the recording or its recognition (same as Escape)
  --retry             recognise the takes left unrecognised again; the text
                      goes to the clipboard and the history
  --transcribe FILE…  turn files into text in the terminal, without windows
  --output FOLDER     the folder --transcribe writes its results to
  --model PATH        use this model file for this run
  --script SCRIPT     the script of --transcribe&apos;s texts: latin, cyrillic or
                      latin2027 (the one in the settings when not given)
  --convert SCRIPT    write standard input to standard output in this script
  --import-model SOURCE
                      convert a Whisper model from Hugging Face
                      (OWNER/NAME[@REVISION]) or a folder of Transformers
                      files to a whisper.cpp model and install it; the last
                      line of the output is the model file
  --quantize TYPE     the converted model&apos;s type: q5_0 (default), q8_0 or f16
  --devices           the GPUs Talqo sees, which one recognises and why the
                      others are not used
  --help              this help
  --version           version
</translation>
    </message>
</context>
<context>
    <name>CommandLineImport</name>
    <message>
        <source>yuklab olinmoqda</source>
        <translation>downloading</translation>
    </message>
    <message>
        <source>o&apos;girilmoqda</source>
        <translation>converting</translation>
    </message>
    <message>
        <source>sinalmoqda</source>
        <translation>trying</translation>
    </message>
    <message>
        <source>&quot;%1&quot; na papka, na OWNER/NAME[@REVIZIYA] ko&apos;rinishidagi repozitoriy</source>
        <translation>&quot;%1&quot; is neither a folder nor a repository of the form OWNER/NAME[@REVISION]</translation>
    </message>
    <message>
        <source>internet kutilmoqda</source>
        <translation>waiting for the internet</translation>
    </message>
</context>
<context>
    <name>ConversionFailure</name>
    <message>
        <source>Bu papkada Whisper modeli topilmadi: config.json yo&apos;q.</source>
        <translation>No Whisper model found in this folder: there is no config.json.</translation>
    </message>
    <message>
        <source>Bu PEFT adapteri, to&apos;liq model emas. Asosiy model bilan birlashtirilgan nusxasini tanlang.</source>
        <translation>This is a PEFT adapter, not a complete model. Choose a copy merged with the base model.</translation>
    </message>
    <message>
        <source>Bu Whisper modeli emas. Talqo faqat Whisper modellarini o&apos;gira oladi.</source>
        <translation>This is not a Whisper model. Talqo can only convert Whisper models.</translation>
    </message>
    <message>
        <source>Bu Whisper modeli emas (%1). Talqo faqat Whisper modellarini o&apos;gira oladi.</source>
        <translation>This is not a Whisper model (%1). Talqo can only convert Whisper models.</translation>
    </message>
    <message>
        <source>config.json&apos;dagi qiymatlar whisper.cpp uchun yaroqsiz.</source>
        <translation>The values in config.json do not suit whisper.cpp.</translation>
    </message>
    <message>
        <source>Mel kanallari soni %1 — faqat 80 yoki 128 qo&apos;llanadi.</source>
        <translation>The number of mel channels is %1 — only 80 or 128 are supported.</translation>
    </message>
    <message>
        <source>Lug&apos;at topilmadi: vocab.json ham, tokenizer.json ham yo&apos;q.</source>
        <translation>No vocabulary found: there is neither vocab.json nor tokenizer.json.</translation>
    </message>
    <message>
        <source>Lug&apos;at model bilan mos emas.</source>
        <translation>The vocabulary does not match the model.</translation>
    </message>
    <message>
        <source>Model og&apos;irliklari topilmadi: model.safetensors yoki pytorch_model.bin kerak.</source>
        <translation>No model weights found: model.safetensors or pytorch_model.bin is needed.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; og&apos;irliklarning o&apos;zi emas, Git LFS ko&apos;rsatkichi. Faylni to&apos;liq yuklab oling (git lfs pull).</source>
        <translation>&apos;%1&apos; is not the weights themselves but a Git LFS pointer. Download the whole file (git lfs pull).</translation>
    </message>
    <message>
        <source>Indeksda ko&apos;rsatilgan &apos;%1&apos; fayli yo&apos;q.</source>
        <translation>The file &apos;%1&apos; named in the index is missing.</translation>
    </message>
    <message>
        <source>Og&apos;irliklar fayli buzilgan yoki to&apos;liq emas: %1.</source>
        <translation>The weights file is damaged or incomplete: %1.</translation>
    </message>
    <message>
        <source>Model tuzilishi config.json bilan mos emas.</source>
        <translation>The model&apos;s structure does not match config.json.</translation>
    </message>
    <message>
        <source>Faylga yozib bo&apos;lmadi: %1. Diskda joy borligini tekshiring.</source>
        <translation>Could not write the file: %1. Check that there is space on the disk.</translation>
    </message>
    <message>
        <source>O&apos;girilgan model tekshiruvdan o&apos;tmadi.</source>
        <translation>The converted model failed its check.</translation>
    </message>
    <message>
        <source>O&apos;girish bekor qilindi.</source>
        <translation>Conversion cancelled.</translation>
    </message>
</context>
<context>
    <name>CopyButtons</name>
    <message>
        <source>Nusxalash</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Nusxalandi ✓</source>
        <translation>Copied ✓</translation>
    </message>
</context>
<context>
    <name>DeleteModelAlert</name>
    <message>
        <source>“%1” o&apos;chirilsinmi?</source>
        <extracomment>%1 is the model&apos;s title.</extracomment>
        <translation>Delete “%1”?</translation>
    </message>
    <message>
        <source>Kerak bo&apos;lsa, uni keyin qayta yuklab olish mumkin.</source>
        <translation>You can download it again later if you need it.</translation>
    </message>
    <message>
        <source>Bekor qilish</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>O&apos;chirish</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Modelni o&apos;chirish</source>
        <translation>Delete the model</translation>
    </message>
</context>
<context>
    <name>DeviceChoice</name>
    <message>
        <source>ishlatiladi</source>
        <translation>used</translation>
    </message>
    <message>
        <source>dasturiy, ishlatilmaydi</source>
        <translation>software, not used</translation>
    </message>
    <message>
        <source>bu drayver bilan xato berdi, ishlatilmaydi</source>
        <translation>failed with this driver, not used</translation>
    </message>
    <message>
        <source>&quot;Faqat CPU&quot; tanlangan, ishlatilmaydi</source>
        <translation>&quot;CPU only&quot; chosen, not used</translation>
    </message>
    <message>
        <source>Vulkan moduli uni qo&apos;llamaydi, ishlatilmaydi</source>
        <translation>not supported by the Vulkan module, not used</translation>
    </message>
    <message>
        <source>ishlatilmaydi: %1 afzal</source>
        <extracomment>%1 is the device recognition runs on.</extracomment>
        <translation>not used: %1 is preferred</translation>
    </message>
</context>
<context>
    <name>DeviceReport</name>
    <message>
        <source>Avtomatik</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Faqat CPU</source>
        <translation>CPU only</translation>
    </message>
    <message>
        <source>GPU topilmadi (Vulkan drayveri o&apos;rnatilmagan yoki GPU yo&apos;q).</source>
        <translation>No GPU found (no Vulkan driver installed, or no GPU).</translation>
    </message>
    <message>
        <source>Talqo ko&apos;rgan GPU&apos;lar:</source>
        <translation>GPUs Talqo sees:</translation>
    </message>
    <message>
        <source>Tanish: %1 (sozlama: %2)</source>
        <extracomment>%1 is the device recognition runs on, %2 the setting.</extracomment>
        <translation>Recognition: %1 (setting: %2)</translation>
    </message>
</context>
<context>
    <name>DictationCycle</name>
    <message>
        <source>Matn clipboard&apos;da — Ctrl+V bosing</source>
        <translation>Text is on the clipboard — press Ctrl+V</translation>
    </message>
    <message>
        <source>%1 — menyuda «Qayta tanish»</source>
        <extracomment>%1 is why the take was not recognised; the menu item is &quot;Qayta tanish&quot;.</extracomment>
        <translation>%1 — choose “Recognise again” in the menu</translation>
    </message>
    <message>
        <source>Terminalga yangi qator yuborilmadi</source>
        <translation>New lines were not sent to the terminal</translation>
    </message>
    <message>
        <source>Mikrofonga ruxsat yo&apos;q</source>
        <translation>No access to the microphone</translation>
    </message>
    <message>
        <source>Mikrofondan ovoz kelmadi</source>
        <translation>No sound from the microphone</translation>
    </message>
    <message>
        <source>Matnga o&apos;girilmoqda…</source>
        <translation>Transcribing…</translation>
    </message>
    <message>
        <source>Yozilmoqda… (yana %1)</source>
        <extracomment>%1 is the hotkey that stops the take, e.g. Ctrl+Alt+D.</extracomment>
        <translation>Recording… (%1 to stop)</translation>
    </message>
    <message>
        <source>Nutq eshitilmadi</source>
        <translation>No speech heard</translation>
    </message>
    <message>
        <source>Juda qisqa — kamida 1 soniya gapiring</source>
        <translation>Too short — speak for at least 1 second</translation>
    </message>
    <message>
        <source>Ovoz aniqlanmadi — balandroq gapiring</source>
        <translation>No voice recognised — speak louder</translation>
    </message>
    <message>
        <source>Bekor qilindi</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>Nusxalandi</source>
        <translation>Copied</translation>
    </message>
    <message numerus="yes">
        <source>%n ta tanilmagan yozuv bor</source>
        <translation>
            <numerusform>%n take not recognised</numerusform>
            <numerusform>%n takes not recognised</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DonationWindow</name>
    <message>
        <source>Donat qilish</source>
        <translation>Donate</translation>
    </message>
    <message>
        <source>Talqo&apos;ni qo&apos;llab-quvvatlash</source>
        <translation>Support Talqo</translation>
    </message>
    <message>
        <source>Reklama yo&apos;q, obuna yo&apos;q. Agar foydali bo&apos;lsa va imkoningiz bo&apos;lsa, qo&apos;llab-quvvatlashingiz mumkin — majburiy emas.</source>
        <translation>No ads, no subscription. If Talqo is useful to you and you are able to, you can support it — it is entirely optional.</translation>
    </message>
    <message>
        <source>Bu versiyada donat uchun karta ko&apos;rsatilmagan.</source>
        <translation>This version lists no card for donations.</translation>
    </message>
    <message>
        <source>Yopish</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1 karta raqami</source>
        <extracomment>The card&apos;s payment network (HUMO, VISA) and its number, as a screen reader reads the row.</extracomment>
        <translation>%1 card number</translation>
    </message>
    <message>
        <source>%1 karta raqamini nusxalash</source>
        <translation>Copy the %1 card number</translation>
    </message>
    <message>
        <source>Karta egasi</source>
        <translation>Cardholder</translation>
    </message>
</context>
<context>
    <name>FileTranscriptTexts</name>
    <message>
        <source>Transkripsiya uchun audio yoki video faylni tanlang</source>
        <translation>Choose an audio or video file to transcribe</translation>
    </message>
    <message>
        <source>Tayyorlanmoqda…</source>
        <translation>Preparing…</translation>
    </message>
    <message>
        <source>Audio ajratilmoqda…</source>
        <translation>Extracting audio…</translation>
    </message>
    <message>
        <source>Transkripsiya qilinmoqda…</source>
        <translation>Transcribing…</translation>
    </message>
    <message>
        <source>Transkripsiyani saqlash</source>
        <translation>Save the transcript</translation>
    </message>
    <message>
        <source>Matn clipboard&apos;ga ko&apos;chirildi. Faylga saqlaysizmi?</source>
        <translation>The text was copied to the clipboard. Save it to a file?</translation>
    </message>
    <message>
        <source>%1: audio track topilmadi</source>
        <extracomment>%1 is the file&apos;s name.</extracomment>
        <translation>%1: no audio track found</translation>
    </message>
    <message>
        <source>%1: fayl bo&apos;sh</source>
        <translation>%1: the file is empty</translation>
    </message>
    <message>
        <source>%1: 2 soatdan katta fayl qo&apos;llab-quvvatlanmaydi</source>
        <translation>%1: files longer than 2 hours are not supported</translation>
    </message>
    <message>
        <source>%1: fayl ochilmadi</source>
        <translation>%1: the file could not be opened</translation>
    </message>
    <message>
        <source>%1: audio o&apos;qilmadi</source>
        <translation>%1: the audio could not be read</translation>
    </message>
    <message>
        <source>%1: o&apos;qish xatosi</source>
        <translation>%1: read error</translation>
    </message>
    <message>
        <source>%1: matn aniqlanmadi</source>
        <translation>%1: no text recognised</translation>
    </message>
    <message>
        <source>%1: saqlanmadi</source>
        <extracomment>%1 is the file or folder the text was to be written to.</extracomment>
        <translation>%1: not saved</translation>
    </message>
    <message>
        <source>%1: %2 shu buyruqda allaqachon yozilgan</source>
        <extracomment>%1 is a source file, %2 the text file an earlier source of the same command wrote.</extracomment>
        <translation>%1: %2 was already written by this command</translation>
    </message>
</context>
<context>
    <name>HubTexts</name>
    <message>
        <source>Repozitoriy nomi noto&apos;g&apos;ri: %1. EGA/NOM yoki EGA/NOM@VERSIYA ko&apos;rinishida yozing.</source>
        <translation>Invalid repository name: %1. Write it as OWNER/NAME or OWNER/NAME@VERSION.</translation>
    </message>
    <message>
        <source>Repozitoriy topilmadi: %1</source>
        <translation>Repository not found: %1</translation>
    </message>
    <message>
        <source>Versiya topilmadi: %1 (%2)</source>
        <extracomment>%1 is the revision, %2 the repository.</extracomment>
        <translation>Version not found: %1 (%2)</translation>
    </message>
    <message>
        <source>Bu repozitoriy yopiq: kirish uchun ruxsat kerak (%1)</source>
        <translation>This repository is private: access is required (%1)</translation>
    </message>
    <message>
        <source>Bu Transformers modeli emas: config.json yo&apos;q (%1)</source>
        <translation>This is not a Transformers model: there is no config.json (%1)</translation>
    </message>
    <message>
        <source>Bu PEFT adapteri, to&apos;liq model emas: uni import qilib bo&apos;lmaydi (%1)</source>
        <translation>This is a PEFT adapter, not a complete model: it cannot be imported (%1)</translation>
    </message>
    <message>
        <source>Repozitoriyda model og&apos;irliklari yo&apos;q: model.safetensors ham, pytorch_model.bin ham topilmadi (%1)</source>
        <translation>The repository has no model weights: neither model.safetensors nor pytorch_model.bin was found (%1)</translation>
    </message>
    <message>
        <source>Indeksda ko&apos;rsatilgan %1 fayli repozitoriyda yo&apos;q</source>
        <translation>The file %1 named in the index is not in the repository</translation>
    </message>
    <message>
        <source>%1 fayli noto&apos;g&apos;ri: og&apos;irliklar ro&apos;yxati o&apos;qilmadi</source>
        <translation>The file %1 is invalid: the list of weights could not be read</translation>
    </message>
    <message>
        <source>Server xavfli fayl yo&apos;lini yubordi: %1, import to&apos;xtatildi</source>
        <translation>The server sent an unsafe file path: %1; the import was stopped</translation>
    </message>
    <message>
        <source>Server fayllar ro&apos;yxatini noto&apos;g&apos;ri yubordi</source>
        <translation>The server sent an invalid list of files</translation>
    </message>
    <message>
        <source>Server versiyaning commit raqamini bermadi</source>
        <translation>The server did not give the version&apos;s commit</translation>
    </message>
    <message>
        <source>Server javobi haddan tashqari katta</source>
        <translation>The server&apos;s answer is too large</translation>
    </message>
    <message>
        <source>Server %1 fayli haqida bir-biriga zid ma&apos;lumot berdi, import to&apos;xtatildi</source>
        <translation>The server gave contradictory information about the file %1; the import was stopped</translation>
    </message>
</context>
<context>
    <name>ImportProbe</name>
    <message>
        <source>Papka topilmadi: %1</source>
        <translation>Folder not found: %1</translation>
    </message>
</context>
<context>
    <name>InsertMode</name>
    <message>
        <source>Sekin (belgima-belgi yozish) — qo&apos;yish ishlamasa</source>
        <translation>Slow (typing character by character) — if pasting does not work</translation>
    </message>
    <message>
        <source>Tez (clipboard orqali qo&apos;yish) — tavsiya etiladi</source>
        <translation>Fast (pasting through the clipboard) — recommended</translation>
    </message>
</context>
<context>
    <name>LanguageRow</name>
    <message>
        <source>Interfeys tili</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>Tizim tili</source>
        <translation>System language</translation>
    </message>
    <message>
        <source>Yangi til Talqo keyingi safar ishga tushganda qo&apos;llanadi.</source>
        <translation>The new language applies the next time Talqo starts.</translation>
    </message>
</context>
<context>
    <name>MicDevice</name>
    <message>
        <source>(standart)</source>
        <translation>(default)</translation>
    </message>
    <message>
        <source>[sifat past]</source>
        <translation>[low quality]</translation>
    </message>
    <message>
        <source>[mikrofon emas!]</source>
        <translation>[not a microphone!]</translation>
    </message>
    <message>
        <source>[virtual]</source>
        <translation>[virtual]</translation>
    </message>
    <message>
        <source>Bluetooth mikrofon: ovoz sifati past bo&apos;ladi va matn xato chiqishi mumkin. Iloji bo&apos;lsa ichki yoki simli mikrofonni tanlang.</source>
        <translation>Bluetooth microphone: the sound quality is low and the text may come out wrong. If you can, choose a built-in or wired microphone.</translation>
    </message>
    <message>
        <source>Bu haqiqiy mikrofon emas — virtual qurilma (masalan BlackHole). U tizim ovozini uzatadi, gapirganingizni eshitmaydi.</source>
        <translation>This is not a real microphone — it is a virtual device (BlackHole, for example). It carries the system&apos;s sound and does not hear you speak.</translation>
    </message>
    <message>
        <source>Birlashtirilgan (aggregate) qurilma — kutilmagan natija berishi mumkin.</source>
        <translation>Combined (aggregate) device — the results may be unexpected.</translation>
    </message>
</context>
<context>
    <name>ModelCatalogue</name>
    <message>
        <source>Talqo modeli (o&apos;zbek tiliga moslangan)</source>
        <translation>Talqo model (tuned for Uzbek)</translation>
    </message>
    <message>
        <source>tez</source>
        <translation>fast</translation>
    </message>
    <message>
        <source>o&apos;zbek tiliga moslangan</source>
        <translation>tuned for Uzbek</translation>
    </message>
</context>
<context>
    <name>ModelDownloadWindow</name>
    <message>
        <source>Bu faqat bir marta bajariladi. Model ~785 MB — internet tezligiga qarab 5–20 daqiqa olishi mumkin. Ulanish uzilsa, o&apos;sha joydan davom etadi.</source>
        <translation>This is done only once. The model is ~785 MB — it may take 5–20 minutes, depending on your internet speed. If the connection drops, the download resumes where it stopped.</translation>
    </message>
    <message>
        <source>Yuklangan qism saqlanib qoldi — qayta urinilganda o&apos;sha joydan davom etadi.</source>
        <translation>What was downloaded has been kept — trying again resumes where it stopped.</translation>
    </message>
    <message>
        <source>%1 (%2) Hugging Face&apos;dan yuklab olinib, shu kompyuterda o&apos;giriladi va sinaladi.</source>
        <extracomment>%1 is the model&apos;s title, %2 its size.</extracomment>
        <translation>%1 (%2) is downloaded from Hugging Face, then converted and tested on this computer.</translation>
    </message>
    <message>
        <source>%1 (%2) bir marta yuklab olinadi. Ulanish uzilsa, o&apos;sha joydan davom etadi.</source>
        <extracomment>%1 is the model&apos;s title, %2 its size.</extracomment>
        <translation>%1 (%2) is downloaded once. If the connection drops, the download resumes where it stopped.</translation>
    </message>
    <message>
        <source>Til modeli yuklab olinmoqda</source>
        <translation>Downloading the language model</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Yuklab olish jarayoni</source>
        <translation>Download progress</translation>
    </message>
    <message>
        <source>Model faylini tanlash…</source>
        <translation>Choose a model file…</translation>
    </message>
    <message>
        <source>Hugging Face&apos;dan qo&apos;shish…</source>
        <translation>Add from Hugging Face…</translation>
    </message>
    <message>
        <source>Bekor qilish</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ulanmoqda…</source>
        <translation>Connecting…</translation>
    </message>
    <message>
        <source>Modelni tanlang</source>
        <translation>Choose a model</translation>
    </message>
    <message>
        <source>O&apos;zbekchaga moslangan yoki ochiq whisper.cpp modellaridan birini yuklab oling yoki o&apos;zingizdagi model faylini tanlang (yoki: talqo --model FAYL).</source>
        <translation>Download one of the models tuned for Uzbek or an open whisper.cpp model, or choose a model file you already have (or: talqo --model FILE).</translation>
    </message>
    <message>
        <source>Fine-tune Hugging Face&apos;dan bir marta yuklab olinib, shu kompyuterda whisper.cpp modeliga o&apos;giriladi.</source>
        <translation>The fine-tune is downloaded from Hugging Face once and converted to a whisper.cpp model on this computer.</translation>
    </message>
    <message>
        <source>Bu modelni bu yerda o&apos;girib bo&apos;lmaydi: %1</source>
        <extracomment>%1 is the model&apos;s repository on the Hub, owner/name.</extracomment>
        <translation>This model cannot be converted here: %1</translation>
    </message>
    <message>
        <source>%1 / %2  ·  %3/s</source>
        <extracomment>Bytes received, the total and the speed per second.</extracomment>
        <translation>%1 / %2  ·  %3/s</translation>
    </message>
    <message>
        <source>Internet aloqasi kutilmoqda…</source>
        <translation>Waiting for an internet connection…</translation>
    </message>
    <message>
        <source>Yuklangan fayl o&apos;chirildi — qayta urinish boshidan boshlanadi.</source>
        <translation>The downloaded file was deleted — trying again starts from the beginning.</translation>
    </message>
    <message>
        <source>Tayyor!</source>
        <translation>Done!</translation>
    </message>
    <message>
        <source>Model fayli tekshirilmoqda…</source>
        <translation>Checking the model file…</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <extracomment>Bytes copied and the total.</extracomment>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Yuklab olish</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Qayta urinish</source>
        <translation>Try again</translation>
    </message>
</context>
<context>
    <name>ModelFileDialog</name>
    <message>
        <source>Model faylini tanlash</source>
        <translation>Choose a model file</translation>
    </message>
    <message>
        <source>whisper.cpp modeli (*.bin);;Barcha fayllar (*)</source>
        <translation>whisper.cpp model (*.bin);;All files (*)</translation>
    </message>
    <message>
        <source>Model papkasini tanlash</source>
        <translation>Choose a model folder</translation>
    </message>
</context>
<context>
    <name>ModelImportDialog</name>
    <message>
        <source>Tekshirilmoqda…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>q5_0 (tavsiya etiladi)</source>
        <translation>q5_0 (recommended)</translation>
    </message>
    <message>
        <source>ko&apos;rsatilmagan</source>
        <translation>not given</translation>
    </message>
    <message>
        <source>Format: %1  ·  Hajmi: %2
Litsenziya: %3</source>
        <extracomment>%1 is the file format, %2 the size, %3 the licence.</extracomment>
        <translation>Format: %1  ·  Size: %2
Licence: %3</translation>
    </message>
    <message>
        <source>%1  ·  commit %2</source>
        <extracomment>%1 is the text before, %2 the first characters of the commit.</extracomment>
        <translation>%1  ·  commit %2</translation>
    </message>
    <message>
        <source>Talqo — Model qo&apos;shish</source>
        <translation>Talqo — Add a model</translation>
    </message>
    <message>
        <source>Hugging Face&apos;dan model qo&apos;shish</source>
        <translation>Add a model from Hugging Face</translation>
    </message>
    <message>
        <source>Whisper fine-tune&apos;ining repozitoriysini yozing (egasi/nomi, xohlasangiz @versiya) yoki Transformers fayllari papkasini tanlang.</source>
        <translation>Enter the repository of a Whisper fine-tune (owner/name, optionally @version) or choose a folder of Transformers files.</translation>
    </message>
    <message>
        <source>egasi/nomi</source>
        <translation>owner/name</translation>
    </message>
    <message>
        <source>Repozitoriy yoki papka</source>
        <translation>Repository or folder</translation>
    </message>
    <message>
        <source>Papka…</source>
        <translation>Folder…</translation>
    </message>
    <message>
        <source>Transformers fayllari papkasini tanlash</source>
        <translation>Choose a folder of Transformers files</translation>
    </message>
    <message>
        <source>Turi:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Og&apos;irliklar turi</source>
        <translation>Weights type</translation>
    </message>
    <message>
        <source>Qo&apos;shish jarayoni</source>
        <translation>Progress of adding the model</translation>
    </message>
    <message>
        <source>Tekshirish</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Repozitoriyni tekshirish</source>
        <translation>Check the repository</translation>
    </message>
    <message>
        <source>Qo&apos;shish</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Modelni qo&apos;shish</source>
        <translation>Add the model</translation>
    </message>
    <message>
        <source>Ishlatish</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>Qo&apos;shilgan modelni ishlatish</source>
        <translation>Use the added model</translation>
    </message>
    <message>
        <source>Yopish</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Repozitoriy nomini yozing yoki papkani tanlang.</source>
        <translation>Enter a repository name or choose a folder.</translation>
    </message>
    <message>
        <source>Internet aloqasi kutilmoqda…</source>
        <translation>Waiting for an internet connection…</translation>
    </message>
    <message>
        <source>Ulanmoqda…</source>
        <translation>Connecting…</translation>
    </message>
    <message>
        <source>Tayyor: “%1” modeli o&apos;rnatildi. Uni hozir ishlatish mumkin.</source>
        <extracomment>%1 is the new model&apos;s name.</extracomment>
        <translation>Done: the model “%1” is installed. You can use it now.</translation>
    </message>
    <message>
        <source>Bekor qilindi.</source>
        <translation>Cancelled.</translation>
    </message>
    <message>
        <source>Bekor qilish</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ModelSpeed</name>
    <message>
        <source>~%1 s / 10 s nutq</source>
        <extracomment>%1 seconds of work for ten seconds of speech, e.g. 2,5.</extracomment>
        <translation>~%1 s / 10 s of speech</translation>
    </message>
</context>
<context>
    <name>ModelTexts</name>
    <message>
        <source>Server javob bermadi (kod %1). Internetni tekshirib, qayta urinib ko&apos;ring.</source>
        <extracomment>%1 is the HTTP status code.</extracomment>
        <translation>The server did not answer (code %1). Check the internet connection and try again.</translation>
    </message>
    <message>
        <source>Fayl to&apos;liq yuklanmadi (%1 / %2 bayt). Qayta urinib ko&apos;ring.</source>
        <extracomment>%1 bytes of %2 arrived.</extracomment>
        <translation>The file was not downloaded completely (%1 / %2 bytes). Try again.</translation>
    </message>
    <message>
        <source>Yuklab olingan fayl buzilgan, u o&apos;chirildi. Qayta urinib ko&apos;ring.</source>
        <translation>The downloaded file was damaged and has been deleted. Try again.</translation>
    </message>
    <message>
        <source>Yuklab olingan faylni tekshirib bo&apos;lmadi: xotira yetmadi. Qayta urinib ko&apos;ring.</source>
        <translation>The downloaded file could not be checked: not enough memory. Try again.</translation>
    </message>
    <message>
        <source>Faylga yozib bo&apos;lmadi: %1. Diskda joy borligini tekshiring.</source>
        <extracomment>%1 is the system&apos;s reason.</extracomment>
        <translation>Could not write the file: %1. Check that there is space on the disk.</translation>
    </message>
    <message>
        <source>Diskda joy yetarli emas: %1 kerak, %2 bo&apos;sh. Joy bo&apos;shatib, qayta urinib ko&apos;ring.</source>
        <extracomment>%1 is the space needed, %2 the space free, e.g. 1.52 GB.</extracomment>
        <translation>Not enough space on the disk: %1 needed, %2 free. Free some space and try again.</translation>
    </message>
    <message>
        <source>Server xavfsiz bo&apos;lmagan manzilga (HTTPS emas) yo&apos;naltirdi, yuklab olish to&apos;xtatildi.</source>
        <translation>The server redirected to an insecure address (not HTTPS); the download was stopped.</translation>
    </message>
    <message>
        <source>Server yuklab olishni cheksiz yo&apos;naltiryapti, yuklab olish to&apos;xtatildi. Keyinroq qayta urinib ko&apos;ring.</source>
        <translation>The server keeps redirecting the download; the download was stopped. Try again later.</translation>
    </message>
    <message>
        <source>Faylni o&apos;qib bo&apos;lmadi: %1 (%2).</source>
        <extracomment>%1 is the quoted file name, %2 the system&apos;s reason.</extracomment>
        <translation>Could not read the file: %1 (%2).</translation>
    </message>
    <message>
        <source>%1 fayl emas. Model faylini tanlang.</source>
        <translation>%1 is not a file. Choose a model file.</translation>
    </message>
    <message>
        <source>%1 Talqo ishlata oladigan whisper.cpp modeli emas yoki to&apos;liq emas. Boshqa faylni tanlang.</source>
        <translation>%1 is not a whisper.cpp model Talqo can use, or it is incomplete. Choose another file.</translation>
    </message>
    <message>
        <source>yuklab olingan</source>
        <translation>downloaded</translation>
    </message>
</context>
<context>
    <name>ModelWindowTexts</name>
    <message>
        <source>%1 — %2, import qilingan</source>
        <extracomment>%1 is the model&apos;s title, %2 its size.</extracomment>
        <translation>%1 — %2, imported</translation>
    </message>
    <message>
        <source>Yuklab olinmoqda… %1 / %2</source>
        <extracomment>Bytes fetched and the total.</extracomment>
        <translation>Downloading… %1 / %2</translation>
    </message>
    <message>
        <source>O&apos;girilmoqda… %1 %</source>
        <extracomment>%1 is the share converted, in per cent.</extracomment>
        <translation>Converting… %1%</translation>
    </message>
    <message>
        <source>Sinalmoqda…</source>
        <translation>Testing…</translation>
    </message>
</context>
<context>
    <name>PortalHotKeyRegistrar</name>
    <message>
        <source>Diktovkani boshlash yoki to&apos;xtatish</source>
        <translation>Start or stop dictation</translation>
    </message>
</context>
<context>
    <name>SettingsRefusalAlert</name>
    <message>
        <source>Avtomatik ishga tushirish sozlanmadi</source>
        <translation>Could not set up automatic start</translation>
    </message>
    <message>
        <source>Tizim bu amalni rad etdi. Avtomatik ishga tushirishni ~/.config/autostart orqali qo&apos;lda yoqishingiz mumkin.</source>
        <translation>The system refused this action. You can turn on automatic start by hand in ~/.config/autostart.</translation>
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
        <translation>At least one modifier (Ctrl, Alt, Shift, Super) is needed.</translation>
    </message>
    <message>
        <source>Tanlangan model keyingi diktovkadan ishlaydi.</source>
        <translation>The selected model will be used from the next dictation.</translation>
    </message>
    <message>
        <source>(tizim standarti)</source>
        <translation>(system default)</translation>
    </message>
    <message>
        <source>Talqo — Sozlamalar</source>
        <translation>Talqo — Settings</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Yuklab olish</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Tanlangan modelni yuklab olish</source>
        <translation>Download the selected model</translation>
    </message>
    <message>
        <source>O&apos;chirish</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Tanlangan modelni o&apos;chirish</source>
        <translation>Delete the selected model</translation>
    </message>
    <message>
        <source>Hugging Face&apos;dan qo&apos;shish…</source>
        <translation>Add from Hugging Face…</translation>
    </message>
    <message>
        <source>Bu model hozir ishlatilmoqda — matnga o&apos;girish tugagach o&apos;chiring.</source>
        <translation>This model is in use now — delete it when transcribing has finished.</translation>
    </message>
    <message>
        <source>O&apos;chirib bo&apos;lmadi: %1</source>
        <extracomment>%1 is the system&apos;s reason.</extracomment>
        <translation>Could not delete: %1</translation>
    </message>
    <message>
        <source>Yozuv</source>
        <translation>Script</translation>
    </message>
    <message>
        <source>Lug&apos;at va buyruqlar…</source>
        <translation>Dictionary and commands…</translation>
    </message>
    <message>
        <source>Shaxsiy lug&apos;at, almashtirishlar va aytilgan tinish belgilari.</source>
        <translation>Personal dictionary, replacements and spoken punctuation.</translation>
    </message>
    <message>
        <source>Lotin</source>
        <translation>Latin</translation>
    </message>
    <message>
        <source>Кирилл</source>
        <translation>Cyrillic</translation>
    </message>
    <message>
        <source>Yangi lotin (2027-yil alifbosi)</source>
        <translation>New Latin (2027 alphabet)</translation>
    </message>
    <message>
        <source>Lotin matnida oʻ, gʻ va tutuq belgisini bir xil yozish</source>
        <translation>Write oʻ, gʻ and the apostrophe one way in Latin text</translation>
    </message>
    <message>
        <source>Diktovka tugmasi</source>
        <translation>Dictation hotkey</translation>
    </message>
    <message>
        <source>Standart (%1)</source>
        <extracomment>%1 is the default key combination, Ctrl+Alt+D.</extracomment>
        <translation>Default (%1)</translation>
    </message>
    <message>
        <source>Standart tugmaga qaytarish: %1</source>
        <translation>Reset to the default hotkey: %1</translation>
    </message>
    <message>
        <source>Mikrofon</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>Matnni kiritish usuli</source>
        <translation>Text insertion method</translation>
    </message>
    <message>
        <source>Ish stoli ruxsat oynasini qayta ochadi.</source>
        <translation>Opens the desktop&apos;s permission window again.</translation>
    </message>
    <message>
        <source>Kompyuter yonganda avtomatik ishga tushsin</source>
        <translation>Start automatically with the computer</translation>
    </message>
    <message>
        <source>Nutqni aniqlash: shovqin matnga aylanmasin</source>
        <translation>Speech detection: keep noise out of the text</translation>
    </message>
    <message>
        <source>Nutq qaysi qurilmada tanilsin: Avtomatik — avval diskret GPU, keyin integratsiyalashgani, bo&apos;lmasa CPU.</source>
        <translation>Which device recognises speech: Automatic — a discrete GPU first, then an integrated one, otherwise the CPU.</translation>
    </message>
    <message>
        <source>Nutq tanish qurilmasi</source>
        <translation>Speech recognition device</translation>
    </message>
    <message>
        <source>⚡ Tezlashtirish: %1</source>
        <extracomment>%1 is the device speech is recognised on: a GPU&apos;s name or CPU.</extracomment>
        <translation>⚡ Acceleration: %1</translation>
    </message>
    <message>
        <source>Avtomatik</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Faqat CPU</source>
        <translation>CPU only</translation>
    </message>
    <message>
        <source>⚠ Xato bergani uchun ishlatilmaydi: %1</source>
        <extracomment>%1 lists the graphics devices that failed.</extracomment>
        <translation>⚠ Not used because of errors: %1</translation>
    </message>
    <message>
        <source>♥  Donat qilish</source>
        <translation>♥  Donate</translation>
    </message>
    <message>
        <source>Donat qilish</source>
        <translation>Donate</translation>
    </message>
    <message>
        <source>Bekor qilish</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Saqlash</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Tugmani bosing…</source>
        <translation>Press the keys…</translation>
    </message>
    <message>
        <source>Kamida bitta modifikator (Ctrl, Alt, Shift, Super) + tugma. Bekor qilish: Esc</source>
        <translation>At least one modifier (Ctrl, Alt, Shift, Super) + a key. Cancel: Esc</translation>
    </message>
    <message>
        <source>Klaviatura ruxsati ✅</source>
        <translation>Keyboard permission ✅</translation>
    </message>
    <message>
        <source>Klaviatura ruxsati…</source>
        <translation>Keyboard permission…</translation>
    </message>
    <message>
        <source>Klaviatura ruxsati berilgan</source>
        <translation>Keyboard permission granted</translation>
    </message>
    <message>
        <source>Klaviatura ruxsatini so&apos;rash</source>
        <translation>Request keyboard permission</translation>
    </message>
    <message>
        <source>Kamida bitta modifikator (Ctrl, Alt, Shift, Super) kerak!</source>
        <translation>At least one modifier (Ctrl, Alt, Shift, Super) is needed!</translation>
    </message>
    <message>
        <source>Mikrofonlar qidirilmoqda…</source>
        <translation>Looking for microphones…</translation>
    </message>
    <message>
        <source>Tizim standarti: %1</source>
        <extracomment>%1 is the name of the system&apos;s default microphone.</extracomment>
        <translation>System default: %1</translation>
    </message>
    <message>
        <source>Mikrofon topilmadi. Qurilma ulanganini tekshiring.</source>
        <translation>No microphone found. Check that the device is connected.</translation>
    </message>
</context>
<context>
    <name>StatusMenu</name>
    <message>
        <source>Diktovka  (%1)</source>
        <extracomment>%1 is the hotkey, e.g. Ctrl+Alt+D.</extracomment>
        <translation>Dictation  (%1)</translation>
    </message>
    <message>
        <source>Qayta tanish</source>
        <translation>Recognise again</translation>
    </message>
    <message>
        <source>Fayl transkripsiyasi…</source>
        <translation>Transcribe a file…</translation>
    </message>
    <message>
        <source>So&apos;nggi matnlar</source>
        <translation>Recent texts</translation>
    </message>
    <message>
        <source>Bosib turib gapirish</source>
        <translation>Push to talk</translation>
    </message>
    <message>
        <source>Sozlamalar…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>Log faylini ochish…</source>
        <translation>Open the log file…</translation>
    </message>
    <message>
        <source>Ruxsatlarni tekshirish…</source>
        <translation>Check permissions…</translation>
    </message>
    <message>
        <source>Yo&apos;riqnoma…</source>
        <translation>Guide…</translation>
    </message>
    <message>
        <source>Chiqish</source>
        <translation>Quit</translation>
    </message>
    <message numerus="yes">
        <source>Qayta tanish (%n ta yozuv)</source>
        <translation>
            <numerusform>Recognise again (%n take)</numerusform>
            <numerusform>Recognise again (%n takes)</numerusform>
        </translation>
    </message>
    <message>
        <source>Hali matn yo&apos;q</source>
        <translation>No texts yet</translation>
    </message>
    <message>
        <source>Tarixni saqlash</source>
        <translation>Keep history</translation>
    </message>
    <message>
        <source>Tarixni tozalash…</source>
        <translation>Clear history…</translation>
    </message>
</context>
<context>
    <name>StopDownloadAlert</name>
    <message>
        <source>Yuklab olish to&apos;xtatilsinmi?</source>
        <translation>Stop the download?</translation>
    </message>
    <message>
        <source>Modelsiz diktovka ishlamaydi. Yuklangan qism saqlanadi — keyinroq tizim trayidagi 🎙 ikonka orqali davom ettirishingiz mumkin.</source>
        <translation>Dictation does not work without a model. What was downloaded is kept — you can resume later from the 🎙 icon in the system tray.</translation>
    </message>
    <message>
        <source>Davom ettirish</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>To&apos;xtatish</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Yuklab olishni to&apos;xtatish</source>
        <translation>Stop the download</translation>
    </message>
    <message>
        <source>Yuklab olishni davom ettirish</source>
        <translation>Continue the download</translation>
    </message>
</context>
<context>
    <name>WelcomeWindow</name>
    <message>
        <source>Istalgan joyda diktovka qilish uchun quyidagi buyruqni ish stolining klaviatura sozlamalarida qisqa tugmaga biriktiring.
GNOME/KDE: Sozlamalar → Klaviatura → Maxsus qisqa tugmalar.</source>
        <translation>To dictate anywhere, bind the command below to a shortcut in your desktop&apos;s keyboard settings.
GNOME/KDE: Settings → Keyboard → Custom Shortcuts.</translation>
    </message>
    <message>
        <source>Wayland seansida diktovka tugmasi faqat X11 oynalari faol bo&apos;lganda ishlaydi. %1</source>
        <extracomment>%1 is the sentence that says how to bind the command.</extracomment>
        <translation>In a Wayland session the dictation hotkey works only while an X11 window is active. %1</translation>
    </message>
    <message>
        <source>Ish stoli diktovka tugmasini biriktirmadi. %1</source>
        <extracomment>%1 is the sentence that says how to bind the command.</extracomment>
        <translation>The desktop did not bind the dictation hotkey. %1</translation>
    </message>
    <message>
        <source>Ish stoli diktovka tugmasini (%1) biriktirdi: u har qanday oynada ishlaydi. Uni ish stolining qisqa tugmalar sozlamalarida o&apos;zgartirish mumkin.</source>
        <extracomment>%1 is the key combination the desktop bound, such as Ctrl+Alt+D.</extracomment>
        <translation>The desktop bound the dictation hotkey (%1): it works in any window. You can change it in the desktop&apos;s shortcut settings.</translation>
    </message>
    <message>
        <source>Istalgan joyda %1 bosing → o&apos;zbekcha gapiring → matn yoziladi.</source>
        <extracomment>%1 is the dictation key combination, such as Ctrl+Alt+D.</extracomment>
        <translation>Press %1 anywhere → speak Uzbek → the text is typed.</translation>
    </message>
    <message>
        <source>Xush kelibsiz!</source>
        <translation>Welcome!</translation>
    </message>
    <message>
        <source>Sozlamalar: tizim trayidagi 🎙 ikonkani bosing.</source>
        <translation>Settings: click the 🎙 icon in the system tray.</translation>
    </message>
    <message>
        <source>Sozlamalar: tizim trayidagi mikrofon ikonkasini bosing.</source>
        <translation>Settings: click the microphone icon in the system tray.</translation>
    </message>
    <message>
        <source>1. Mikrofon ruxsati</source>
        <translation>1. Microphone permission</translation>
    </message>
    <message>
        <source>Ovozingizni eshitish uchun.</source>
        <translation>So that Talqo can hear you.</translation>
    </message>
    <message>
        <source>Mikrofon ruxsatini so&apos;rash</source>
        <translation>Request microphone permission</translation>
    </message>
    <message>
        <source>Klaviatura ruxsatini so&apos;rash</source>
        <translation>Request keyboard permission</translation>
    </message>
    <message>
        <source>Ruxsat so&apos;rash</source>
        <translation>Request permission</translation>
    </message>
    <message>
        <source>Kompyuter yonganda avtomatik ishga tushsin</source>
        <translation>Start automatically with the computer</translation>
    </message>
    <message>
        <source>Boshladik!</source>
        <translation>Let&apos;s go!</translation>
    </message>
    <message>
        <source>Wayland seansi</source>
        <translation>Wayland session</translation>
    </message>
    <message>
        <source>Qisqa tugma uchun buyruq</source>
        <translation>Command for the shortcut</translation>
    </message>
    <message>
        <source>Buyruqni nusxalash</source>
        <translation>Copy the command</translation>
    </message>
    <message>
        <source>2. Klaviatura ruxsati</source>
        <translation>2. Keyboard permission</translation>
    </message>
    <message>
        <source>Tugma ish stoli ruxsat oynasini ochadi.</source>
        <translation>The button opens the desktop&apos;s permission window.</translation>
    </message>
    <message>
        <source>Bu seansda ishlamaydi — matn clipboard&apos;da qoladi.</source>
        <translation>Does not work in this session — the text stays on the clipboard.</translation>
    </message>
    <message>
        <source>Mikrofon ruxsati</source>
        <translation>Microphone permission</translation>
    </message>
    <message>
        <source>2. Boshqa oynalarga yozish</source>
        <translation>2. Typing into other windows</translation>
    </message>
    <message>
        <source>Matnni faol oynaga yozish uchun (Ctrl+V).</source>
        <translation>To type the text into the active window (Ctrl+V).</translation>
    </message>
    <message>
        <source>%1: berilgan</source>
        <extracomment>%1 names the permission, such as &quot;1. Mikrofon ruxsati&quot;.</extracomment>
        <translation>%1: granted</translation>
    </message>
    <message>
        <source>%1: berilmagan</source>
        <translation>%1: not granted</translation>
    </message>
</context>
<context>
    <name>Whisper</name>
    <message>
        <source>Yangi model whisper.cpp&apos;da ishlamadi: uni yuklab yoki tanib bo&apos;lmadi.</source>
        <translation>The new model did not work in whisper.cpp: it could not be loaded or could not recognise.</translation>
    </message>
    <message>
        <source>Audio juda uzun: 37 soatdan uzun yozuvni matnga o&apos;girib bo&apos;lmaydi</source>
        <translation>The audio is too long: a recording longer than 37 hours cannot be transcribed</translation>
    </message>
    <message>
        <source>Model fayli topilmadi</source>
        <translation>Model file not found</translation>
    </message>
    <message>
        <source>Model yuklanmadi (kod %1)</source>
        <translation>The model did not load (code %1)</translation>
    </message>
</context>
<context>
    <name>WordFiles</name>
    <message>
        <source>%1-qator: %2</source>
        <extracomment>%1 is the line number, %2 why the line is skipped.</extracomment>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>yaroqsiz belgilar</source>
        <translation>invalid characters</translation>
    </message>
    <message>
        <source>juda uzun</source>
        <translation>too long</translation>
    </message>
    <message>
        <source>eshitilgan va yoziladigan so&apos;z orasida tab yo&apos;q</source>
        <translation>no tab between the word heard and the word written</translation>
    </message>
    <message>
        <source>tab bittadan ko&apos;p</source>
        <translation>more than one tab</translation>
    </message>
    <message>
        <source>eshitilgan so&apos;z bo&apos;sh</source>
        <translation>the word heard is empty</translation>
    </message>
    <message>
        <source>bu so&apos;z yuqoriroqda almashtirilgan</source>
        <translation>this word is already replaced further up</translation>
    </message>
    <message>
        <source>fayl juda katta</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>fayl ochilmadi</source>
        <translation>the file could not be opened</translation>
    </message>
    <message>
        <source>fayl topilmadi</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>bu matn fayli emas</source>
        <translation>this is not a text file</translation>
    </message>
    <message>
        <source>faylda so&apos;z topilmadi</source>
        <translation>no words found in the file</translation>
    </message>
</context>
<context>
    <name>WordsWindow</name>
    <message>
        <source>Lug&apos;atga qo&apos;shish</source>
        <translation>Add to the dictionary</translation>
    </message>
    <message>
        <source>Matn fayllari (*.txt *.csv *.tsv);;Barcha fayllar (*)</source>
        <translation>Text files (*.txt *.csv *.tsv);;All files (*)</translation>
    </message>
    <message>
        <source>Oxirgi diktovkada lug&apos;atning %1 ta yozuvidan faqat oxirgi %2 tasi modelga sig&apos;di.</source>
        <extracomment>%1 is how many entries the dictionary has, %2 how many of the last ones the model took.</extracomment>
        <translation>In the last dictation only the last %2 of the dictionary&apos;s %1 entries fitted into the model.</translation>
    </message>
    <message>
        <source>Talqo — Lug&apos;at va buyruqlar</source>
        <translation>Talqo — Dictionary and commands</translation>
    </message>
    <message>
        <source>Shaxsiy lug&apos;at</source>
        <translation>Personal dictionary</translation>
    </message>
    <message>
        <source>Ismlar, joy nomlari, atamalar va qisqartmalar — har qatorda bittadan. Model ularni shu yozilishda tanishga harakat qiladi. Ro&apos;yxat modelga sig&apos;masa, oxirgi qo&apos;shilganlari olinadi.</source>
        <translation>Names, place names, terms and abbreviations — one per line. The model tries to recognise them with this spelling. If the list does not fit into the model, the most recently added ones are used.</translation>
    </message>
    <message>
        <source>Shaxsiy lug&apos;at, har qatorda bitta so&apos;z</source>
        <translation>Personal dictionary, one word per line</translation>
    </message>
    <message>
        <source>Fayldan qo&apos;shish…</source>
        <translation>Add from a file…</translation>
    </message>
    <message>
        <source>Lug&apos;atga fayldan qo&apos;shish</source>
        <translation>Add to the dictionary from a file</translation>
    </message>
    <message>
        <source>Almashtirishlar</source>
        <translation>Replacements</translation>
    </message>
    <message>
        <source>Model doim xato yozadigan so&apos;zlar: butun so&apos;z almashtiriladi, bosh harf saqlanadi.</source>
        <translation>Words the model always gets wrong: the whole word is replaced, and a capital letter is kept.</translation>
    </message>
    <message>
        <source>Almashtirishlar: eshitilgan so&apos;z va yoziladigan so&apos;z</source>
        <translation>Replacements: the word heard and the word written</translation>
    </message>
    <message>
        <source>Eshitilgan</source>
        <translation>Heard</translation>
    </message>
    <message>
        <source>Yoziladigan</source>
        <translation>Written</translation>
    </message>
    <message>
        <source>Qo&apos;shish</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Almashtirish qo&apos;shish</source>
        <translation>Add a replacement</translation>
    </message>
    <message>
        <source>O&apos;chirish</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Tanlangan almashtirishni o&apos;chirish</source>
        <translation>Remove the selected replacement</translation>
    </message>
    <message>
        <source>Aytilgan tinish belgilari: «vergul», «nuqta», «so&apos;roq belgisi», «yangi qator»…</source>
        <translation>Spoken punctuation: “vergul”, “nuqta”, “so&apos;roq belgisi”, “yangi qator”…</translation>
    </message>
    <message>
        <source>Matndan keyin bo&apos;sh joy</source>
        <translation>Space after the text</translation>
    </message>
    <message>
        <source>Bekor qilish</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Saqlash</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Fayl qo&apos;shilmadi: %1</source>
        <extracomment>%1 is the reason.</extracomment>
        <translation>The file was not added: %1</translation>
    </message>
    <message>
        <source>%1 ta so&apos;z qo&apos;shildi — saqlashni unutmang</source>
        <extracomment>%1 is how many words were added.</extracomment>
        <translation>Words added: %1 — remember to save</translation>
    </message>
    <message>
        <source>Saqlanmadi: %1</source>
        <extracomment>%1 is the reason.</extracomment>
        <translation>Not saved: %1</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>matn standart chiqishga yozilmadi</source>
        <translation>the text was not written to standard output</translation>
    </message>
    <message>
        <source>--model ishlab turgan nusxaga ta&apos;sir qilmaydi</source>
        <translation>--model has no effect on the running instance</translation>
    </message>
    <message>
        <source>ishlab turgan nusxa javob bermadi (%1)</source>
        <translation>the running instance did not answer (%1)</translation>
    </message>
</context>
</TS>
