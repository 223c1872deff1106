#pragma once

#include "platform/Installed.h"
#include "platform/linux/SessionPorts.h"
#include "platform/linux/curl/CurlHttpTransfer.h"
#include "platform/linux/ffmpeg/FFmpegMediaReaders.h"
#include "platform/linux/ffmpeg/SwrAudioConverters.h"
#include "platform/linux/posix/AffinityProcessorCount.h"
#include "platform/linux/posix/StatvfsDiskSpace.h"
#include "platform/linux/posix/SyslogSystemLog.h"
#include "platform/linux/pulse/PulseAudioCapture.h"
#include "platform/linux/pulse/PulseAudioHardware.h"
#include "platform/linux/pulse/PulseMicrophoneAccess.h"
#include "platform/linux/qt/QtFileDialogs.h"
#include "platform/linux/qt/QtMainLoop.h"
#include "platform/linux/qt/QtSettingsStore.h"
#include "platform/linux/vulkan/VulkanGpuDevices.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/X11KeyCapture.h"
#include "platform/linux/xdg/XdgAppPaths.h"
#include "platform/linux/xdg/XdgLoginItems.h"

namespace talqo {

// Every Linux implementation of the ports, installed for the lifetime of
// this object or handed to the application by the accessors below; the
// synthetic input, its trust, the clipboard and the hotkey's registrar are
// the ones plan chose for the session. Create it after the QApplication, on
// the GUI thread.
class LinuxPlatform {
public:
    explicit LinuxPlatform(const SessionPlan& plan)
        : m_session(SessionPorts::forPlan(plan, m_x11))
    {
    }
    LinuxPlatform(const LinuxPlatform&) = delete;
    LinuxPlatform& operator=(const LinuxPlatform&) = delete;

    // The media files the file transcription opens.
    MediaReaders& mediaReaders() { return m_mediaReaders; }
    // The open and save dialogs of the file transcription.
    FileDialogs& fileDialogs() { return m_fileDialogs; }
    // The HTTPS transfer of each model download request.
    HttpTransferFactory httpTransfers() const
    {
        return [] { return std::make_unique<CurlHttpTransfer>(); };
    }

private:
    SyslogSystemLog m_systemLog;
    XdgAppPaths m_paths;
    AffinityProcessorCount m_processors;
    VulkanGpuDevices m_gpus;
    StatvfsDiskSpace m_diskSpace;
    QtMainLoop m_mainLoop;
    QtSettingsStore m_settings;
    PulseAudioHardware m_audioHardware;
    PulseAudioCapture m_audioCapture;
    SwrAudioConverters m_audioConverters;
    PulseMicrophoneAccess m_microphoneAccess;
    X11Connection m_x11;
    SessionPorts m_session;
    X11KeyCapture m_keyCapture;
    XdgLoginItems m_loginItems;
    FFmpegMediaReaders m_mediaReaders;
    QtFileDialogs m_fileDialogs;

    Install<SystemLog> m_installSystemLog { m_systemLog };
    Install<AppPaths> m_installPaths { m_paths };
    Install<ProcessorCount> m_installProcessors { m_processors };
    Install<GpuDevices> m_installGpus { m_gpus };
    Install<DiskSpace> m_installDiskSpace { m_diskSpace };
    Install<MainLoop> m_installMainLoop { m_mainLoop };
    Install<SettingsStore> m_installSettings { m_settings };
    Install<AudioHardware> m_installAudioHardware { m_audioHardware };
    Install<AudioCapture> m_installAudioCapture { m_audioCapture };
    Install<AudioConverters> m_installAudioConverters { m_audioConverters };
    Install<MicrophoneAccess> m_installMicrophoneAccess { m_microphoneAccess };
    Install<InputTrust> m_installInputTrust { *m_session.inputTrust };
    Install<SyntheticInput> m_installSyntheticInput { *m_session.syntheticInput };
    Install<Clipboard> m_installClipboard { *m_session.clipboard };
    Install<HotKeyRegistrar> m_installHotKeyRegistrar { *m_session.hotKeyRegistrar };
    Install<KeyCapture> m_installKeyCapture { m_keyCapture };
    Install<LoginItems> m_installLoginItems { m_loginItems };
};

} // namespace talqo
