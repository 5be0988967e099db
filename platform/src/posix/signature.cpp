/*
 * Verifies an RSA PKCS #1 v1.5 signature over the SHA-256 of a message, using OpenSSL and a public
 * key in PEM form. The result tells a key that does not parse from one that cannot be used, and
 * both from a signature that does not match.
 */
#include "zolte/platform/signature.h"

#include <climits>
#include <memory>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

namespace zolte::platform {

SignatureCheck verifyRsaSha256(std::string_view publicKeyPem, std::span<const std::byte> message,
                               std::span<const std::byte> signature) {
    // BIO_new_mem_buf takes its length as an int, so a larger size would not survive the cast
    // below.
    if (publicKeyPem.size() > INT_MAX)
        return SignatureCheck::KeyMalformed;
    const std::unique_ptr<BIO, decltype(&BIO_free)> input(
        BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size())), BIO_free);
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        input ? PEM_read_bio_PUBKEY(input.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    if (!key)
        return SignatureCheck::KeyMalformed;
    if (EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA)
        return SignatureCheck::KeyUnusable;

    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Owned by context and freed with it, so it gets no owner of its own.
    EVP_PKEY_CTX* keyContext = nullptr;
    if (!context || EVP_DigestVerifyInit(context.get(), &keyContext, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) != 1)
        return SignatureCheck::KeyUnusable;
    const int verified = EVP_DigestVerify(
        context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
        reinterpret_cast<const unsigned char*>(message.data()), message.size());
    // A mismatch gives 0 and other failures may give a negative value; both count as an invalid
    // signature.
    return verified == 1 ? SignatureCheck::Valid : SignatureCheck::SignatureInvalid;
}

} // namespace zolte::platform
