/*
 * Computes a SHA-256 digest piece by piece over an OpenSSL context: the constructor starts it,
 * update feeds it and finish closes it.
 */
#include "zolte/platform/sha256.h"

#include <openssl/evp.h>
#include <stdexcept>

namespace zolte::platform {

struct Sha256::State {
    EVP_MD_CTX* ctx = nullptr;
    // Also runs when the constructor throws, as m_state is complete by then; EVP_MD_CTX_free
    // accepts null.
    ~State() { EVP_MD_CTX_free(ctx); }
};

Sha256::Sha256()
    : m_state(std::make_unique<State>()) {
    m_state->ctx = EVP_MD_CTX_new();
    if (!m_state->ctx || EVP_DigestInit_ex(m_state->ctx, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is unavailable");
}

Sha256::~Sha256() = default;

void Sha256::update(std::span<const std::byte> bytes) {
    if (!bytes.empty() && EVP_DigestUpdate(m_state->ctx, bytes.data(), bytes.size()) != 1)
        throw std::runtime_error("SHA-256 update failed");
}

// Finalises the context without starting it again, so finish is called once, after the last
// update.
Sha256Digest Sha256::finish() {
    Sha256Digest digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(m_state->ctx, digest.data(), &length) != 1 || length != digest.size())
        throw std::runtime_error("SHA-256 final failed");
    return digest;
}

} // namespace zolte::platform
