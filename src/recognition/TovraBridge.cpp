#include "recognition/TovraBridge.h"

#include "model/ModelFileCheck.h"

#include <whisper.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int32_t kDefaultThreads = 4;

struct ContextFree {
    void operator()(whisper_context* context) const { whisper_free(context); }
};
struct HeapFree {
    void operator()(char* text) const { std::free(text); }
};

// The process's one model; null while none is loaded. Never destroyed: at
// exit a recognition abandoned at quit may still be finishing with it.
std::unique_ptr<whisper_context, ContextFree>& g_context = *new std::unique_ptr<whisper_context, ContextFree>;

void discardLog(ggml_log_level, const char*, void*) { }

void forwardProgress(whisper_context*, whisper_state*, int progress, void* userData)
{
    const auto* callbacks = static_cast<const tovra_transcribe_params*>(userData);
    // whisper.cpp counts a short last window as a whole one, past 100.
    callbacks->progress(std::clamp(progress, 0, 100), callbacks->progress_user_data);
}

// The caller's callbacks ride on whisper.cpp's; callbacks must outlive the recognition.
whisper_full_params recognitionParams(const tovra_transcribe_params& callbacks)
{
    whisper_full_params params = whisper_full_default_params(WHISPER_SAMPLING_BEAM_SEARCH);
    params.language = "uz";
    params.translate = false;
    params.n_threads = callbacks.threads > 0 ? callbacks.threads : kDefaultThreads;
    params.beam_search.beam_size = 5;
    params.no_timestamps = true;
    params.print_special = false;
    params.print_progress = false;
    params.print_realtime = false;
    params.print_timestamps = false;
    params.suppress_blank = true;
    params.logprob_thold = -1.0f;
    params.no_speech_thold = 0.25f;
    if (callbacks.progress) {
        params.progress_callback = forwardProgress;
        params.progress_callback_user_data = const_cast<tovra_transcribe_params*>(&callbacks);
    }
    params.abort_callback = callbacks.abort;
    params.abort_callback_user_data = callbacks.abort_user_data;
    params.initial_prompt = callbacks.prompt && callbacks.prompt[0] != '\0' ? callbacks.prompt : nullptr;
    return params;
}

// The text tokens of every segment, the control tokens (end of text and after) left out.
int32_t textTokens(whisper_context* context)
{
    const whisper_token firstControl = whisper_token_eot(context);
    int32_t count = 0;
    const int segments = whisper_full_n_segments(context);
    for (int i = 0; i < segments; ++i) {
        const int tokens = whisper_full_n_tokens(context, i);
        for (int k = 0; k < tokens; ++k)
            count += whisper_full_get_token_id(context, i, k) < firstControl ? 1 : 0;
    }
    return count;
}

// The segment texts joined, in a heap buffer the caller frees; null when
// memory runs out.
char* joinedSegments(whisper_context* context)
{
    std::unique_ptr<char, HeapFree> text(static_cast<char*>(std::malloc(1)));
    if (!text)
        return nullptr;
    text.get()[0] = '\0';
    std::size_t length = 0;
    const int segments = whisper_full_n_segments(context);
    for (int i = 0; i < segments; ++i) {
        const char* segment = whisper_full_get_segment_text(context, i);
        if (!segment)
            continue;
        const std::size_t added = std::strlen(segment);
        char* grown = static_cast<char*>(std::realloc(text.get(), length + added + 1));
        if (!grown)
            return nullptr;
        static_cast<void>(text.release());
        text.reset(grown);
        std::memcpy(grown + length, segment, added);
        length += added;
        grown[length] = '\0';
    }
    return text.release();
}

// The model's and the recognition's buffers are large and short-lived:
// glibc's default raises its mmap threshold to the largest buffer freed, so
// the next ones come from the arenas and stay mapped after the unload. A
// fixed threshold keeps them in their own mappings, returned when freed, and
// two arenas leave less freed memory scattered across the worker threads.
void returnLargeBuffersWhenFreed()
{
#if defined(__GLIBC__)
    static const bool once = [] {
        mallopt(M_MMAP_THRESHOLD, 256 * 1024);
        mallopt(M_ARENA_MAX, 2);
        return true;
    }();
    (void)once;
#endif
}

// The model at path in a context of its own; null when it is no model whisper.cpp can load.
std::unique_ptr<whisper_context, ContextFree> loadContext(const char* path)
{
    if (!path || path[0] == '\0')
        return nullptr;
    returnLargeBuffersWhenFreed();
    whisper_log_set(discardLog, nullptr);
    if (!talqo::isCompleteModelFile(path))
        return nullptr;

    whisper_context_params params = whisper_context_default_params();
    params.use_gpu = true;
    params.flash_attn = true;
    // No exception may cross the C boundary; the library throws on some bad models.
    try {
        return std::unique_ptr<whisper_context, ContextFree>(whisper_init_from_file_with_params(path, params));
    } catch (...) {
        return nullptr;
    }
}

char* recognise(whisper_context* context, const float* samples, int32_t count, const tovra_transcribe_params& callbacks)
{
    whisper_full_params params = recognitionParams(callbacks);
    if (count <= 0)
        return nullptr;
    // A window as large as the model's, or larger, is its whole window: the
    // encoder has no positions past it.
    params.audio_ctx
        = callbacks.audio_ctx > 0 && callbacks.audio_ctx < whisper_model_n_audio_ctx(context) ? callbacks.audio_ctx : 0;
    try {
        if (whisper_full(context, params, samples, count) != 0)
            return nullptr;
        if (callbacks.tokens)
            *callbacks.tokens = textTokens(context);
        return joinedSegments(context);
    } catch (...) {
        return nullptr;
    }
}

} // namespace

extern "C" int32_t tovra_load(const char* path)
{
    if (g_context)
        return 0;
    g_context = loadContext(path);
    return g_context ? 0 : 1;
}

extern "C" char* tovra_transcribe(const float* samples, int32_t count, int32_t threads)
{
    tovra_transcribe_params params = tovra_transcribe_default_params();
    params.threads = threads;
    return tovra_transcribe_with(samples, count, params);
}

extern "C" tovra_transcribe_params tovra_transcribe_default_params(void)
{
    return tovra_transcribe_params { kDefaultThreads, nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr };
}

extern "C" char* tovra_transcribe_with(const float* samples, int32_t count, tovra_transcribe_params callbacks)
{
    if (!g_context)
        return nullptr;
    return recognise(g_context.get(), samples, count, callbacks);
}

extern "C" char* tovra_try_model(
    const char* path, const float* samples, int32_t count, int32_t threads, double* seconds)
{
    const auto context = loadContext(path);
    if (!context)
        return nullptr;
    tovra_transcribe_params params = tovra_transcribe_default_params();
    params.threads = threads;
    const auto started = std::chrono::steady_clock::now();
    char* text = recognise(context.get(), samples, count, params);
    if (seconds)
        *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return text;
}

extern "C" void tovra_free_str(char* text)
{
    std::free(text);
}

extern "C" void tovra_unload(void)
{
    g_context.reset();
#if defined(__GLIBC__)
    // The model's hundreds of megabytes were allocated across the worker
    // threads' arenas; glibc keeps freed arena memory mapped until asked.
    malloc_trim(0);
#endif
}
