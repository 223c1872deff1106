#pragma once

#include <cstdio>
#include <memory>

namespace talqo {

// Closes a C stream when its owner goes.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

} // namespace talqo
