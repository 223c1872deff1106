#pragma once

#include "platform/Installed.h"
#include "platform/fake/FakeAppPaths.h"
#include "platform/fake/FakeAudioCapture.h"
#include "platform/fake/FakeAudioConverters.h"
#include "platform/fake/FakeAudioHardware.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeInputTrust.h"
#include "platform/fake/FakeMainLoop.h"
#include "platform/fake/FakeMicrophoneAccess.h"
#include "platform/fake/MemorySettingsStore.h"
#include "platform/fake/RecordingSyntheticInput.h"
#include "platform/fake/RecordingSystemLog.h"
#include "platform/linux/posix/AffinityProcessorCount.h"
#include "platform/linux/vulkan/VulkanGpuDevices.h"

#include <filesystem>

namespace talqo::bench {

// The ports a dictation cycle runs on in a benchmark, installed for the
// object's life: fakes for what a desktop provides, and the real processor
// count and graphics devices that recognition runs on. The microphone
// delivers 16 kHz mono as it is.
struct CycleBenchPorts {
    // folder holds resources/ (the model), home/ and data/.
    explicit CycleBenchPorts(const std::filesystem::path& folder)
        : paths(folder / "resources", (folder / "home").string(), folder / "data")
    {
        capture.format = AudioFormat { 16000.0, 1 };
    }

    FakeMainLoop mainLoop;
    RecordingSystemLog systemLog;
    AffinityProcessorCount processors;
    VulkanGpuDevices gpus;
    MemorySettingsStore settings;
    FakeAppPaths paths;
    FakeAudioHardware hardware;
    FakeAudioCapture capture;
    FakeAudioConverters converters;
    FakeMicrophoneAccess access;
    FakeClipboard clipboard;
    FakeInputTrust trust;
    RecordingSyntheticInput input;

private:
    Install<MainLoop> m_installMainLoop { mainLoop };
    Install<SystemLog> m_installSystemLog { systemLog };
    Install<ProcessorCount> m_installProcessors { processors };
    Install<GpuDevices> m_installGpus { gpus };
    Install<SettingsStore> m_installSettings { settings };
    Install<AppPaths> m_installPaths { paths };
    Install<AudioHardware> m_installHardware { hardware };
    Install<AudioCapture> m_installCapture { capture };
    Install<AudioConverters> m_installConverters { converters };
    Install<MicrophoneAccess> m_installAccess { access };
    Install<Clipboard> m_installClipboard { clipboard };
    Install<InputTrust> m_installTrust { trust };
    Install<SyntheticInput> m_installInput { input };
};

} // namespace talqo::bench
