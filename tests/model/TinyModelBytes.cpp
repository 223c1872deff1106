#include "TinyModelBytes.h"

#include "TempDir.h"
#include "TinyModel.h"
#include "model/Sha256.h"

#include <stdexcept>

namespace talqo::test {

const std::string& tinyModelBytes()
{
    static const std::string bytes = [] {
        TempDir dir;
        std::string error;
        const tools::ScriptedModel model { tools::smallShape(), { " salom", " dunyo" } };
        if (!tools::writeScriptedModel(model, dir / "model.bin", error))
            throw std::runtime_error(error);
        return readFile(dir / "model.bin");
    }();
    return bytes;
}

std::string sha256Hex(const std::string& bytes)
{
    Sha256 hash;
    hash.add(bytes);
    return hash.hex().value_or("");
}

} // namespace talqo::test
