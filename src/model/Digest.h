#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace talqo {

// A digest computed piece by piece. A failure of the crypto library (it only
// fails when memory runs out) is kept and answered by hex(), so the bytes can
// be added without a check at each step.
class Digest {
public:
    enum class Algorithm { sha1, sha256 };

    explicit Digest(Algorithm algorithm);
    ~Digest();
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;

    Algorithm algorithm() const { return m_algorithm; }
    void add(std::string_view bytes);
    // Forgets every byte added so far, and a failure with them.
    void reset();
    // The digest of the bytes added so far in lower-case hex (40 digits for
    // SHA-1, 64 for SHA-256); nothing when it could not be computed. The hash
    // goes on unchanged.
    std::optional<std::string> hex() const;

    // "SHA-1" or "SHA-256", as the log names them.
    static const char* name(Algorithm algorithm);

private:
    struct Context;
    std::unique_ptr<Context> m_context;
    Algorithm m_algorithm;
    bool m_failed = false;
};

} // namespace talqo
