#include "model/Sha256.h"

#include <openssl/evp.h>

namespace talqo {

struct Sha256::Context {
    struct Deleter {
        void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
    };
    std::unique_ptr<EVP_MD_CTX, Deleter> digest { EVP_MD_CTX_new() };
};

Sha256::Sha256()
    : m_context(std::make_unique<Context>())
{
    reset();
}

Sha256::~Sha256() = default;

void Sha256::reset()
{
    m_failed = !m_context->digest || EVP_DigestInit_ex(m_context->digest.get(), EVP_sha256(), nullptr) != 1;
}

void Sha256::add(std::string_view bytes)
{
    if (!m_failed)
        m_failed = EVP_DigestUpdate(m_context->digest.get(), bytes.data(), bytes.size()) != 1;
}

std::optional<std::string> Sha256::hex() const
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

} // namespace talqo
