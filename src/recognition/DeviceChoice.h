#pragma once

#include "platform/GpuDevices.h"

#include <optional>
#include <string>
#include <vector>

namespace talqo {

// A device the recognition library can run on besides the processor, in the
// library's order: its position is the index the library takes.
struct EngineDevice {
    std::string name;
    bool integrated = false;
};

// Where the user wants speech recognised.
struct DevicePreference {
    enum class Mode { Automatic, ProcessorOnly, Named };
    Mode mode = Mode::Automatic;
    // For Named: the device's name as the driver gives it.
    std::string name;

    bool operator==(const DevicePreference&) const = default;
};

// One line of what Talqo sees: a device and why it is used or not.
struct DeviceVerdict {
    std::string name;
    // Empty when the system did not describe the device.
    std::string driver;
    std::string note;

    bool operator==(const DeviceVerdict&) const = default;
};

struct DeviceChoice {
    // The library's device to recognise on; none for the processor.
    std::optional<int> engineIndex;
    // "CPU" or the device's name.
    std::string label;
    // What the device is remembered by when it turns out broken (deviceKey).
    std::string key;
    // The devices the user may choose by name: offered by the library, not
    // software, not broken.
    std::vector<std::string> selectable;
    std::vector<DeviceVerdict> verdicts;
};

// What a broken device is remembered by: its name and its driver, so that a
// new driver gets another chance.
std::string deviceKey(const std::string& name, const std::string& driver);

// The first discrete GPU, else the integrated one, else any other GPU the
// library offers; never a software renderer unless allowSoftware (tests), and
// never a device remembered as broken. A named preference wins while that
// device is usable. system is what the machine's driver lists (for the kind
// and the driver of each device), engine what the library can use.
DeviceChoice chooseDevice(const std::vector<GpuDevice>& system, const std::vector<EngineDevice>& engine,
    const DevicePreference& preference, const std::vector<std::string>& brokenKeys, bool allowSoftware);

} // namespace talqo
