#include "recognition/TovraBridge.h"

#include "model/ModelFileCheck.h"

#include <ggml-backend.h>
#include <whisper.h>

#include <dlfcn.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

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
// The device of g_context, and the one the next load uses; -1 for the processor.
int32_t g_contextDevice = -1;
int32_t g_nextDevice = -1;

// A GPU made to fail, for the tests of the fallback to the processor:
// TALQO_TEST_GPU_FAULT=init (the device does not start), take (its
// recognitions fail) or garbage (they give only punctuation).
enum class GpuFault { None, Init, Take, Garbage };

GpuFault gpuFault()
{
    static const GpuFault fault = [] {
        const char* value = std::getenv("TALQO_TEST_GPU_FAULT");
        const std::string_view name = value ? value : "";
        if (name == "init")
            return GpuFault::Init;
        if (name == "take")
            return GpuFault::Take;
        if (name == "garbage")
            return GpuFault::Garbage;
        return GpuFault::None;
    }();
    return fault;
}

void discardLog(ggml_log_level, const char*, void*) { }

// The folder of ggml's libraries, where its backend modules are, in the
// build tree and when installed alike: found from a library symbol's address.
std::string moduleFolder()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<void*>(&ggml_backend_load), &info) == 0 || !info.dli_fname)
        return ".";
    const std::string library = info.dli_fname;
    const std::size_t slash = library.rfind('/');
    return slash == std::string::npos ? "." : library.substr(0, slash);
}

// The CPU module of the highest x86 level this processor runs, by ggml's
// own scoring, else the single module of a build without levels.
void loadProcessorBackend(const std::string& folder)
{
    std::string best;
    int bestScore = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("libggml-cpu-") || !name.ends_with(".so"))
            continue;
        void* module = dlopen(entry.path().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            continue;
        using Score = int (*)();
        const auto score = reinterpret_cast<Score>(dlsym(module, "ggml_backend_score"));
        const int value = score ? score() : 0;
        dlclose(module);
        if (value > bestScore) {
            bestScore = value;
            best = entry.path().string();
        }
    }
    if (best.empty())
        best = folder + "/libggml-cpu.so";
    ggml_backend_load(best.c_str());
}

// The processor's backend, loaded once before anything of whisper.cpp runs.
void loadBackends()
{
    static std::once_flag once;
    std::call_once(once, [] {
        whisper_log_set(discardLog, nullptr);
        loadProcessorBackend(moduleFolder());
    });
}

// The Vulkan module is loaded only once a GPU is wanted: it brings the
// system's Vulkan loader and every installed driver into the process. It
// does not load without a Vulkan loader; then there is no GPU.
void loadGpuBackends()
{
    loadBackends();
    static std::once_flag once;
    std::call_once(once, [] {
        const std::string vulkan = moduleFolder() + "/libggml-vulkan.so";
        if (std::filesystem::exists(vulkan))
            ggml_backend_load(vulkan.c_str());
    });
}

// whisper.cpp's GPU devices in its order (the order its gpu_device counts in).
std::vector<ggml_backend_dev_t> gpuDevices()
{
    loadGpuBackends();
    std::vector<ggml_backend_dev_t> devices;
    for (std::size_t i = 0; i < ggml_backend_dev_count(); ++i) {
        ggml_backend_dev_t device = ggml_backend_dev_get(i);
        const auto type = ggml_backend_dev_type(device);
        if (type == GGML_BACKEND_DEVICE_TYPE_GPU || type == GGML_BACKEND_DEVICE_TYPE_IGPU)
            devices.push_back(device);
    }
    return devices;
}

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
std::unique_ptr<whisper_context, ContextFree> loadContext(const char* path, int32_t device)
{
    if (!path || path[0] == '\0')
        return nullptr;
    returnLargeBuffersWhenFreed();
    loadBackends();
    if (!ggml_backend_dev_by_type(GGML_BACKEND_DEVICE_TYPE_CPU) || !talqo::isCompleteModelFile(path))
        return nullptr;

    whisper_context_params params = whisper_context_default_params();
    params.use_gpu = device >= 0;
    params.gpu_device = device >= 0 ? device : 0;
    params.flash_attn = true;
    // No exception may cross the C boundary; the library throws on some bad models.
    try {
        return std::unique_ptr<whisper_context, ContextFree>(whisper_init_from_file_with_params(path, params));
    } catch (...) {
        return nullptr;
    }
}

char* recognise(whisper_context* context, int32_t device, const float* samples, int32_t count,
    const tovra_transcribe_params& callbacks)
{
    whisper_full_params params = recognitionParams(callbacks);
    if (count <= 0)
        return nullptr;
    if (device >= 0 && gpuFault() == GpuFault::Take)
        return nullptr;
    if (device >= 0 && gpuFault() == GpuFault::Garbage)
        return strdup("!!!!!!!!!!!!");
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
    g_context = loadContext(path, g_nextDevice);
    g_contextDevice = g_nextDevice;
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
    return recognise(g_context.get(), g_contextDevice, samples, count, callbacks);
}

extern "C" char* tovra_try_model(
    const char* path, const float* samples, int32_t count, int32_t threads, double* seconds)
{
    const auto context = loadContext(path, g_nextDevice);
    if (!context)
        return nullptr;
    tovra_transcribe_params params = tovra_transcribe_default_params();
    params.threads = threads;
    const auto started = std::chrono::steady_clock::now();
    char* text = recognise(context.get(), g_nextDevice, samples, count, params);
    if (seconds)
        *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return text;
}

extern "C" void tovra_free_str(char* text)
{
    std::free(text);
}

extern "C" void tovra_load_backends(void)
{
    loadBackends();
}

extern "C" int32_t tovra_devices(tovra_device* devices, int32_t capacity)
{
    const std::vector<ggml_backend_dev_t> found = gpuDevices();
    for (std::size_t i = 0; i < found.size() && static_cast<int32_t>(i) < capacity; ++i) {
        tovra_device& device = devices[i];
        std::snprintf(device.name, sizeof device.name, "%s", ggml_backend_dev_description(found[i]));
        device.integrated = ggml_backend_dev_type(found[i]) == GGML_BACKEND_DEVICE_TYPE_IGPU;
    }
    return static_cast<int32_t>(found.size());
}

extern "C" void tovra_use_device(int32_t index)
{
    g_nextDevice = index >= 0 ? index : -1;
}

extern "C" int32_t tovra_check_device(int32_t index)
{
    const std::vector<ggml_backend_dev_t> found = gpuDevices();
    if (index < 0 || index >= static_cast<int32_t>(found.size()) || gpuFault() == GpuFault::Init)
        return 1;
    try {
        ggml_backend_t backend = ggml_backend_dev_init(found[static_cast<std::size_t>(index)], nullptr);
        if (!backend)
            return 1;
        ggml_backend_free(backend);
        return 0;
    } catch (...) {
        return 1;
    }
}

extern "C" int32_t tovra_count_tokens(const char* text)
{
    if (!g_context || !text)
        return -1;
    // With no room for them, whisper.cpp tells the count as a negative number.
    try {
        const int counted = whisper_tokenize(g_context.get(), text, nullptr, 0);
        return counted < 0 ? -counted : counted;
    } catch (...) {
        return -1;
    }
}

extern "C" int32_t tovra_prompt_token_limit(void)
{
    if (!g_context)
        return -1;
    return std::max(0, whisper_n_text_ctx(g_context.get()) / 2 - 1);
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
