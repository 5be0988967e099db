/*
 * Computes SHA-256 piece by piece with the Windows CNG library. The constructor opens the
 * algorithm and creates a hash object, update feeds it and finish returns the digest; failures
 * throw. The hash object is not created as reusable, so a new message needs a new Sha256.
 */
#include "zolte/platform/sha256.h"

#include <windows.h>

#include <bcrypt.h>
#include <stdexcept>

namespace zolte::platform {

struct Sha256::State {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    // The hash goes before the provider it was made from. The null tests cover a constructor that
    // failed halfway.
    ~State() {
        if (hash)
            ::BCryptDestroyHash(hash);
        if (algorithm)
            ::BCryptCloseAlgorithmProvider(algorithm, 0);
    }
};

Sha256::Sha256()
    : m_state(std::make_unique<State>()) {
    if (!BCRYPT_SUCCESS(
            ::BCryptOpenAlgorithmProvider(&m_state->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) ||
        !BCRYPT_SUCCESS(::BCryptCreateHash(m_state->algorithm, &m_state->hash, nullptr, 0, nullptr, 0, 0)))
        throw std::runtime_error("SHA-256 is unavailable");
}

Sha256::~Sha256() = default;

void Sha256::update(std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        // The length parameter is a ULONG, so long input goes in pieces of at most 1 GiB; the
        // digest does not depend on where it is split.
        const auto chunk = static_cast<ULONG>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!BCRYPT_SUCCESS(::BCryptHashData(
                m_state->hash, reinterpret_cast<PUCHAR>(const_cast<std::byte*>(bytes.data())), chunk, 0)))
            throw std::runtime_error("SHA-256 update failed");
        bytes = bytes.subspan(chunk);
    }
}

Sha256Digest Sha256::finish() {
    Sha256Digest digest{};
    if (!BCRYPT_SUCCESS(
            ::BCryptFinishHash(m_state->hash, digest.data(), static_cast<ULONG>(digest.size()), 0)))
        throw std::runtime_error("SHA-256 final failed");
    return digest;
}

} // namespace zolte::platform
