#pragma once

#include "recognition/DeviceChoice.h"

#include <string>
#include <vector>

namespace talqo::Prefs {

// "recognition.device": "auto" (or missing, or empty), "cpu", or a device's
// name. Read afresh on every call.
DevicePreference recognitionDevice();
void setRecognitionDevice(const DevicePreference& preference);

// "recognition.brokenDevices": the keys (deviceKey) of devices that failed or
// gave garbage, one a line.
std::vector<std::string> brokenDevices();
// Adds key unless it is there already.
void addBrokenDevice(const std::string& key);

} // namespace talqo::Prefs
