#pragma once

#include "model/Digest.h"

namespace talqo {

// A SHA-256 digest computed piece by piece.
class Sha256 : public Digest {
public:
    Sha256()
        : Digest(Algorithm::sha256)
    {
    }
};

} // namespace talqo
