#pragma once

#include <span>
#include <string_view>

namespace zolte::platform {

enum class SignatureCheck {
    Valid,
    KeyMalformed,    // the PEM text or its DER SubjectPublicKeyInfo does not decode
    KeyUnusable,     // it decodes, but is not an RSA key the system can import
    SignatureInvalid // the signature does not match the message under that key
};

// Checks an RSA signature with PKCS#1 v1.5 padding over the SHA-256 of `message`, under a public key
// given as PEM ("-----BEGIN PUBLIC KEY-----", a SubjectPublicKeyInfo). Windows: CryptoAPI to decode,
// CNG to verify; elsewhere OpenSSL.
[[nodiscard]] SignatureCheck verifyRsaSha256(std::string_view publicKeyPem,
                                             std::span<const std::byte> message,
                                             std::span<const std::byte> signature);

} // namespace zolte::platform
