#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace talqo {

// A SHA-256 digest computed piece by piece.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(std::string_view bytes);
    // Forgets every byte added so far.
    void reset();
    // The digest of the bytes added so far, 64 lower-case hex digits; the hash goes on unchanged.
    std::string hex() const;

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

} // namespace talqo
