#pragma once

#include "TempDir.h"
#include "platform/Installed.h"
#include "platform/fake/FakeAppPaths.h"
#include "platform/fake/FakeDiskSpace.h"
#include "platform/fake/FakeGpuDevices.h"
#include "platform/fake/FakeMainLoop.h"
#include "platform/fake/FakeProcessorCount.h"
#include "platform/fake/MemorySettingsStore.h"
#include "platform/fake/RecordingSystemLog.h"

namespace talqo::test {

// The fake services installed for one test: a virtual-clock main loop, an
// in-memory store, a recording system log, one processor, no GPU, plenty of disk
// space and paths inside a fresh folder (home/, data/ for application data,
// state/ for kept state, resources/ for shipped files).
struct FakePlatform {
    TempDir root;
    FakeMainLoop mainLoop;
    MemorySettingsStore settings;
    RecordingSystemLog systemLog;
    FakeProcessorCount processors;
    FakeGpuDevices gpus;
    FakeDiskSpace diskSpace;
    FakeAppPaths paths {root / "resources", (root / "home").string(), root / "data", root / "state"};

    Install<MainLoop> installMainLoop {mainLoop};
    Install<SettingsStore> installSettings {settings};
    Install<SystemLog> installSystemLog {systemLog};
    Install<ProcessorCount> installProcessors {processors};
    Install<GpuDevices> installGpus {gpus};
    Install<DiskSpace> installDiskSpace {diskSpace};
    Install<AppPaths> installPaths {paths};

    std::filesystem::path home() const { return root / "home"; }
};

} // namespace talqo::test
