/*
 * Computes the SHA-256 of a certificate's public key: it parses the DER certificate, encodes the
 * SubjectPublicKeyInfo back to DER and hashes those bytes. The digest covers the algorithm
 * identifier and the key, so a certificate renewed with the same key gives the same digest. Empty,
 * oversized or unparsable input gives nullopt.
 */
#include "zolte/platform/certificate_key.h"

#include <windows.h>

#include "zolte/platform/win/system_memory.h"

#include <limits>
#include <wincrypt.h>

namespace zolte::platform {

std::optional<Sha256Digest> certificatePublicKeyDigest(std::span<const std::byte> certificateDer) {
    if (certificateDer.empty() || certificateDer.size() > std::numeric_limits<DWORD>::max())
        return std::nullopt;
    PCCERT_CONTEXT certificate = ::CertCreateCertificateContext(
        X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, reinterpret_cast<const BYTE*>(certificateDer.data()),
        static_cast<DWORD>(certificateDer.size()));
    if (!certificate)
        return std::nullopt;
    win::LocalMemory<BYTE*> encoded;
    DWORD length = 0;
    // The encoding goes to a buffer of its own, so the certificate can be freed before the result
    // is checked.
    const bool ok = ::CryptEncodeObjectEx(X509_ASN_ENCODING, X509_PUBLIC_KEY_INFO,
                                          &certificate->pCertInfo->SubjectPublicKeyInfo,
                                          CRYPT_ENCODE_ALLOC_FLAG, nullptr, encoded.put(), &length);
    ::CertFreeCertificateContext(certificate);
    if (!ok || !encoded.valid())
        return std::nullopt;
    return sha256(std::as_bytes(std::span(encoded.get(), length)));
}

} // namespace zolte::platform
