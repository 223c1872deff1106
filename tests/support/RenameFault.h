#pragma once

#include <filesystem>

namespace talqo::test {

// While it lives, every rename() in this process onto destination fails with
// error and leaves both names as they were, as a refusing disk would; other
// renames go through. Link RenameFault.cpp into the test program itself.
class RenameFault {
public:
    RenameFault(const std::filesystem::path& destination, int error);
    ~RenameFault();
    RenameFault(const RenameFault&) = delete;
    RenameFault& operator=(const RenameFault&) = delete;
};

} // namespace talqo::test
