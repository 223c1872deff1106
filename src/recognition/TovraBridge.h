#pragma once

/* The native recognition bridge: plain C functions around whisper.cpp that
 * own the process's one loaded model. Not safe to call concurrently; the
 * recognizer service calls them from its serial queue only. */

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Loads the model file at path (NUL-terminated UTF-8). 0 when a model is
 * loaded, now or already before (then path is not looked at); 1 on failure,
 * including a null or empty path and an incomplete, unreadable or impossible
 * file. */
int32_t tovra_load(const char* path);

/* Recognises count 16 kHz mono samples as Uzbek with beam search, using
 * threads threads (4 when threads <= 0). A new NUL-terminated UTF-8 string,
 * the segment texts joined with nothing between (empty when there is no
 * segment), to be released with tovra_free_str; null when no model is
 * loaded, count <= 0, the library fails or memory runs out. */
char* tovra_transcribe(const float* samples, int32_t count, int32_t threads);

/* Called on the recognizing thread with the share of the audio done so far,
 * 0 to 100, never decreasing. */
typedef void (*tovra_progress_callback)(int32_t percent, void* user_data);
/* Polled on the recognizing thread; true stops the recognition, which then
 * gives null. */
typedef bool (*tovra_abort_callback)(void* user_data);

struct tovra_transcribe_params {
    int32_t threads; /* 4 when <= 0 */
    tovra_progress_callback progress; /* may be null */
    void* progress_user_data;
    tovra_abort_callback abort; /* may be null */
    void* abort_user_data;
    /* Encoder positions of the audio window, 50 a second; 0, or as many as
     * the model's whole window or more, for the whole window. Audio past a
     * smaller window is not heard. */
    int32_t audio_ctx;
    /* NUL-terminated UTF-8 text the model takes as said before the audio
     * (the user's dictionary, the take's words so far), so that it prefers
     * their spelling and carries them on; null or empty for none. At most
     * tovra_prompt_token_limit() tokens of it count, the last ones. */
    const char* prompt;
    /* When not null, gets the number of text tokens recognised. */
    int32_t* tokens;
};

/* Four threads, no callbacks, the whole window, no prompt: what
 * tovra_transcribe(samples, count, 0) does. */
struct tovra_transcribe_params tovra_transcribe_default_params(void);

/* tovra_transcribe with callbacks. An aborted recognition gives null. */
char* tovra_transcribe_with(const float* samples, int32_t count, struct tovra_transcribe_params params);

/* Loads the model file at path into a context of its own, beside the loaded
 * model if any, recognises count samples with it as tovra_transcribe does and
 * releases it: for trying a newly made model before it is offered. A new
 * string as from tovra_transcribe; null when the file does not load or the
 * recognition fails. The recognition's own seconds, loading left out, go to
 * seconds when it is not null. */
char* tovra_try_model(const char* path, const float* samples, int32_t count, int32_t threads, double* seconds);

/* Releases a string returned by tovra_transcribe, tovra_transcribe_with or tovra_try_model; null is allowed. */
void tovra_free_str(char* text);

/* Loads ggml's processor backend, once, from the folder of its libraries:
 * the module of the highest x86 level this processor runs. Everything here
 * that loads a model does it first; other users of whisper.cpp (speech
 * detection) call it before they start. */
void tovra_load_backends(void);

/* A device whisper.cpp can recognise on besides the processor. */
struct tovra_device {
    char name[256]; /* the driver's name for it, NUL-terminated UTF-8 */
    bool integrated;
};

/* Fills up to capacity devices in whisper.cpp's order, their positions being
 * the indexes tovra_use_device takes, and returns how many there are. The
 * first call loads ggml's Vulkan module, which brings the system's Vulkan
 * loader and drivers into the process; without a loader there is none. */
int32_t tovra_devices(struct tovra_device* devices, int32_t capacity);

/* The device the next load uses: an index from tovra_devices, or -1 for the
 * processor (the default). A loaded model stays where it is until
 * tovra_unload. */
void tovra_use_device(int32_t index);

/* 0 when device index (from tovra_devices) starts, 1 when it does not. */
int32_t tovra_check_device(int32_t index);

/* The tokens of text (NUL-terminated UTF-8) in the loaded model's
 * vocabulary; -1 when no model is loaded or text is null. */
int32_t tovra_count_tokens(const char* text);

/* The most tokens of a prompt the loaded model takes: half its text context
 * less one; -1 when no model is loaded. */
int32_t tovra_prompt_token_limit(void);

/* Releases the loaded model, if any. */
void tovra_unload(void);

#ifdef __cplusplus
}
#endif
