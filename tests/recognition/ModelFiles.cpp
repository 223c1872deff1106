#include "ModelFiles.h"

namespace talqo::test {

std::filesystem::path generatedModel(const std::string& kind)
{
    return std::filesystem::path(TALQO_TEST_MODELS) / (kind + ".bin");
}

} // namespace talqo::test
