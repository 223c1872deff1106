#pragma once

#include "recognition/DeviceChoice.h"

#include <string>

namespace talqo {

// How the settings name a preference: "Avtomatik", "Faqat CPU" or the device.
std::string preferenceLabel(const DevicePreference& preference);

// What `talqo --devices` prints: each device with its driver and why it is
// used or not, then where speech is recognised and the setting behind it.
std::string deviceReport(const DeviceChoice& choice, const DevicePreference& preference);

} // namespace talqo
