/*
 * Gives the SHA-256 of a certificate's encoded public key info, algorithm included, so
 * certificates that share a key share the digest; unparsable input gives nullopt.
 */
#include "zolte/platform/certificate_key.h"

#include <climits>
#include <memory>
#include <openssl/x509.h>

namespace zolte::platform {

std::optional<Sha256Digest> certificatePublicKeyDigest(std::span<const std::byte> certificateDer) {
    if (certificateDer.empty() || certificateDer.size() > INT_MAX)
        return std::nullopt;
    auto cursor = reinterpret_cast<const unsigned char*>(certificateDer.data());
    // d2i_X509 moves cursor past what it parsed, which the check below compares with the end of
    // the input.
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(
        d2i_X509(nullptr, &cursor, static_cast<long>(certificateDer.size())), X509_free);
    // Trailing bytes after the certificate mean this is not one DER certificate.
    if (!certificate ||
        cursor != reinterpret_cast<const unsigned char*>(certificateDer.data()) + certificateDer.size())
        return std::nullopt;
    unsigned char* encoded = nullptr;
    // With encoded null, OpenSSL allocates the buffer itself, and it must go back through
    // OPENSSL_free.
    const int length = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(certificate.get()), &encoded);
    if (length <= 0)
        return std::nullopt;
    const std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(
        encoded, [](unsigned char* bytes) { OPENSSL_free(bytes); });
    return sha256(std::as_bytes(std::span(encoded, static_cast<std::size_t>(length))));
}

} // namespace zolte::platform
