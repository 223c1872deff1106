#pragma once

/* The native recognition bridge: plain C functions around whisper.cpp that
 * own the process's one loaded model. Not safe to call concurrently; the
 * recognizer service calls them from its serial queue only. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Loads the model file at path (NUL-terminated UTF-8). 0 when a model is
 * loaded, now or already before (then path is not looked at); 1 on failure,
 * including a null or empty path and an incomplete or unreadable file. */
int32_t tovra_load(const char* path);

/* Recognises count 16 kHz mono samples as Uzbek with beam search, using
 * threads threads (4 when threads <= 0). A new NUL-terminated UTF-8 string,
 * the segment texts joined with nothing between (empty when there is no
 * segment), to be released with tovra_free_str; null when no model is
 * loaded, count <= 0, the library fails or memory runs out. */
char* tovra_transcribe(const float* samples, int32_t count, int32_t threads);

/* Releases a string returned by tovra_transcribe; null is allowed. */
void tovra_free_str(char* text);

/* Releases the loaded model, if any. */
void tovra_unload(void);

#ifdef __cplusplus
}
#endif
