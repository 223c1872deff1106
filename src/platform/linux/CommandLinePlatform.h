#pragma once

#include "platform/Installed.h"
#include "platform/linux/curl/CurlHttpTransfer.h"
#include "platform/linux/ffmpeg/FFmpegMediaReaders.h"
#include "platform/linux/posix/AffinityProcessorCount.h"
#include "platform/linux/posix/StatvfsDiskSpace.h"
#include "platform/linux/posix/SyslogSystemLog.h"
#include "platform/linux/qt/QtSettingsStore.h"
#include "platform/linux/vulkan/VulkanGpuDevices.h"
#include "platform/linux/xdg/XdgAppPaths.h"

namespace talqo {

// The Linux services of a run without windows (talqo --transcribe,
// --import-model): the system log, the application paths, the settings (only
// read there: the chosen script, the recognition device), the processor
// count, the graphics devices and the free disk
// space, installed for the lifetime of this object, the media readers and
// the HTTPS transfers. Needs no display; the run brings its own main loop.
class CommandLinePlatform {
public:
    CommandLinePlatform() = default;
    CommandLinePlatform(const CommandLinePlatform&) = delete;
    CommandLinePlatform& operator=(const CommandLinePlatform&) = delete;

    MediaReaders& mediaReaders() { return m_mediaReaders; }
    HttpTransferFactory httpTransfers() const
    {
        return [] { return std::make_unique<CurlHttpTransfer>(); };
    }

private:
    SyslogSystemLog m_systemLog;
    XdgAppPaths m_paths;
    QtSettingsStore m_settings;
    AffinityProcessorCount m_processors;
    VulkanGpuDevices m_gpus;
    StatvfsDiskSpace m_diskSpace;
    FFmpegMediaReaders m_mediaReaders;

    Install<SystemLog> m_installSystemLog { m_systemLog };
    Install<AppPaths> m_installPaths { m_paths };
    Install<SettingsStore> m_installSettings { m_settings };
    Install<ProcessorCount> m_installProcessors { m_processors };
    Install<GpuDevices> m_installGpus { m_gpus };
    Install<DiskSpace> m_installDiskSpace { m_diskSpace };
};

} // namespace talqo
