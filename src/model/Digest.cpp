#include "model/Digest.h"

#include <openssl/evp.h>

namespace talqo {

struct Digest::Context {
    struct Deleter {
        void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
    };
    std::unique_ptr<EVP_MD_CTX, Deleter> digest { EVP_MD_CTX_new() };
};

Digest::Digest(Algorithm algorithm)
    : m_context(std::make_unique<Context>())
    , m_algorithm(algorithm)
{
    reset();
}

Digest::~Digest() = default;

void Digest::reset()
{
    m_failed = !m_context->digest
        || EVP_DigestInit_ex(
               m_context->digest.get(), m_algorithm == Algorithm::sha1 ? EVP_sha1() : EVP_sha256(), nullptr)
            != 1;
}

void Digest::add(std::string_view bytes)
{
    if (!m_failed)
        m_failed = EVP_DigestUpdate(m_context->digest.get(), bytes.data(), bytes.size()) != 1;
}

std::optional<std::string> Digest::hex() const
{
    if (m_failed)
        return std::nullopt;
    Context copy;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!copy.digest || EVP_MD_CTX_copy_ex(copy.digest.get(), m_context->digest.get()) != 1
        || EVP_DigestFinal_ex(copy.digest.get(), digest, &length) != 1)
        return std::nullopt;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += kDigits[digest[i] >> 4];
        text += kDigits[digest[i] & 15];
    }
    return text;
}

const char* Digest::name(Algorithm algorithm)
{
    return algorithm == Algorithm::sha1 ? "SHA-1" : "SHA-256";
}

} // namespace talqo
