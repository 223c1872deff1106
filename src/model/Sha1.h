#pragma once

#include "model/Digest.h"

namespace talqo {

// A SHA-1 digest computed piece by piece: the public whisper.cpp models are published with one.
class Sha1 : public Digest {
public:
    Sha1()
        : Digest(Algorithm::sha1)
    {
    }
};

} // namespace talqo
