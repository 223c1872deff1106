#pragma once

namespace talqo::FileTranscriptTexts {

inline constexpr const char* openMessage = "Transkripsiya uchun audio yoki video faylni tanlang";
inline constexpr const char* preparing = "Tayyorlanmoqda…";
inline constexpr const char* extracting = "Audio ajratilmoqda…";
inline constexpr const char* recognising = "Transkripsiya qilinmoqda…";
inline constexpr const char* saveTitle = "Transkripsiyani saqlash";
inline constexpr const char* saveMessage = "Matn clipboard'ga ko'chirildi. Faylga saqlaysizmi?";
inline constexpr const char* warning = "⚠️ ";

// Failure suffixes, after the file's name.
inline constexpr const char* noAudioTrack = ": audio track topilmadi";
inline constexpr const char* empty = ": fayl bo'sh";
inline constexpr const char* tooLong = ": 2 soatdan katta fayl qo'llab-quvvatlanmaydi";
inline constexpr const char* cannotOpen = ": fayl ochilmadi";
inline constexpr const char* cannotDecode = ": audio o'qilmadi";
inline constexpr const char* readError = ": o'qish xatosi";
inline constexpr const char* noText = ": matn aniqlanmadi";
// A chosen place the text could not be written to.
inline constexpr const char* notSaved = ": saqlanmadi";

} // namespace talqo::FileTranscriptTexts
