/*
 * Verifies an RSA PKCS #1 v1.5 signature over the SHA-256 of a message. The PEM key is turned into
 * DER, decoded to a key structure and imported into CNG, which then checks the signature. The
 * result tells where it stopped: KeyMalformed when the key cannot be decoded, KeyUnusable when it
 * is not RSA or cannot be imported, SignatureInvalid when the check fails.
 */
#include "zolte/platform/signature.h"

#include <windows.h>

#include "zolte/platform/sha256.h"
#include "zolte/platform/win/system_memory.h"

#include <bcrypt.h>
#include <cstring>
#include <limits>
#include <vector>
#include <wincrypt.h>

namespace zolte::platform {
namespace {

// The first call asks for the size and the second decodes. An empty vector means failure.
std::vector<BYTE> pemToDer(std::string_view pem) {
    DWORD size = 0;
    // The caller has ruled out empty and oversized text. A length of zero would make the API look
    // for a terminating null, which a view need not have.
    const auto length = static_cast<DWORD>(pem.size());
    if (!::CryptStringToBinaryA(pem.data(), length, CRYPT_STRING_BASE64HEADER, nullptr, &size, nullptr,
                                nullptr) ||
        size == 0)
        return {};
    std::vector<BYTE> der(size);
    if (!::CryptStringToBinaryA(pem.data(), length, CRYPT_STRING_BASE64HEADER, der.data(), &size, nullptr,
                                nullptr))
        return {};
    der.resize(size);
    return der;
}

} // namespace

SignatureCheck verifyRsaSha256(std::string_view publicKeyPem, std::span<const std::byte> message,
                               std::span<const std::byte> signature) {
    // KeyMalformed also covers a signature whose length does not fit a ULONG.
    if (publicKeyPem.empty() || publicKeyPem.size() > std::numeric_limits<DWORD>::max() ||
        signature.size() > std::numeric_limits<ULONG>::max())
        return SignatureCheck::KeyMalformed;
    const std::vector<BYTE> der = pemToDer(publicKeyPem);
    // The structure and what it points to, such as the algorithm identifier, share one allocation,
    // so it must live until the import is done.
    win::LocalMemory<CERT_PUBLIC_KEY_INFO*> info;
    DWORD infoSize = 0;
    if (der.empty() || !::CryptDecodeObjectEx(X509_ASN_ENCODING, X509_PUBLIC_KEY_INFO, der.data(),
                                              static_cast<DWORD>(der.size()), CRYPT_DECODE_ALLOC_FLAG,
                                              nullptr, info.put(), &infoSize))
        return SignatureCheck::KeyMalformed;

    SignatureCheck result = SignatureCheck::KeyUnusable;
    BCRYPT_KEY_HANDLE key = nullptr;
    const char* algorithm = info.get()->Algorithm.pszObjId;
    if (algorithm && std::strcmp(algorithm, szOID_RSA_RSA) == 0 &&
        ::CryptImportPublicKeyInfoEx2(X509_ASN_ENCODING, info.get(), 0, nullptr, &key)) {
        Sha256Digest digest = sha256(message);
        // The padding names the hash that the signature encodes; it must match the digest computed
        // above.
        BCRYPT_PKCS1_PADDING_INFO padding{BCRYPT_SHA256_ALGORITHM};
        const NTSTATUS status =
            ::BCryptVerifySignature(key, &padding, digest.data(), static_cast<ULONG>(digest.size()),
                                    reinterpret_cast<PUCHAR>(const_cast<std::byte*>(signature.data())),
                                    static_cast<ULONG>(signature.size()), BCRYPT_PAD_PKCS1);
        result = BCRYPT_SUCCESS(status) ? SignatureCheck::Valid : SignatureCheck::SignatureInvalid;
        ::BCryptDestroyKey(key);
    }
    return result;
}

} // namespace zolte::platform
