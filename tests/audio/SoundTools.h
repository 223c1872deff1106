#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Shell commands and sound measurements for the tests against the private
// PulseAudio server (PULSE_SERVER names it for every command).
namespace talqo::test {

// Runs a shell command; its exit status (0 = success).
int run(const std::string& command);
// Runs a shell command and returns what it printed, without the last newline.
std::string output(const std::string& command);
// Waits until the server itself lists a source of that name (listed) or no
// longer does; false if it has not after ten seconds. PipeWire adds and
// removes a module's devices a moment after load-module and unload-module
// have answered.
bool waitForSource(const std::string& name, bool listed);

// The samples of an audio file at its own rate, channels averaged, read back through sox.
std::vector<float> samplesOf(const std::filesystem::path& file);
float peakOf(const std::vector<float>& samples);
double energyOf(const std::vector<float>& samples);

} // namespace talqo::test
