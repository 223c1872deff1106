#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace talqo {

// A SHA-256 digest computed piece by piece. A failure of the crypto library
// (it only fails when memory runs out) is kept and answered by hex(), so the
// bytes can be added without a check at each step.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(std::string_view bytes);
    // Forgets every byte added so far, and a failure with them.
    void reset();
    // The digest of the bytes added so far, 64 lower-case hex digits; nothing
    // when it could not be computed. The hash goes on unchanged.
    std::optional<std::string> hex() const;

private:
    struct Context;
    std::unique_ptr<Context> m_context;
    bool m_failed = false;
};

} // namespace talqo
