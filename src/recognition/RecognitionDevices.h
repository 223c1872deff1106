#pragma once

#include "recognition/DeviceChoice.h"

#include <string>
#include <vector>

namespace talqo {

// The device speech would be recognised on now: the machine's GPUs (the
// GpuDevices port), those whisper.cpp's modules can use, the user's
// preference and the devices remembered as broken. Software renderers are
// left out unless TALQO_TEST_SOFTWARE_GPU=1, which only tests set; so are
// the keys in alsoBroken (dropped in this run, should the settings not keep
// them). Any thread; asks the drivers, so it takes a moment.
DeviceChoice currentDeviceChoice(const std::vector<std::string>& alsoBroken = {});

} // namespace talqo
