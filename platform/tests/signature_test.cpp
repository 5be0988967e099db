/*
 * Runs RSA SHA-256 signature verification against fixed vectors, passing each key, message and
 * signature through one helper. The tests vary one input at a time, so the result shows which was
 * at fault: the signature does not match, the key is of an unsuitable kind, or the key cannot be
 * parsed.
 */
#include "crypto_vectors.h"
#include "hex.h"
#include "zolte/platform/signature.h"

#include <gtest/gtest.h>
#include <string>

namespace zp = zolte::platform;
using zp::SignatureCheck;

namespace {

// The span covers the characters without a terminator and owns nothing, so the text must outlive
// its use.
std::span<const std::byte> bytesOf(std::string_view text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

SignatureCheck check(std::string_view pem, std::string_view message,
                     const std::vector<std::byte>& signature) {
    return zp::verifyRsaSha256(pem, bytesOf(message), signature);
}

} // namespace

TEST(Signature, AcceptsTheSignedMessage) {
    EXPECT_EQ(check(vectors::rsaPublicKeyPem, vectors::message, fromHex(vectors::signatureHex)),
              SignatureCheck::Valid);
}

TEST(Signature, RefusesAnyChangedByte) {
    const auto signature = fromHex(vectors::signatureHex);
    std::string message = vectors::message;
    // First, middle and last byte stand for the whole; size() - 1 needs a message that is not
    // empty.
    for (std::size_t position : {std::size_t{0}, message.size() / 2, message.size() - 1}) {
        std::string changed = message;
        // Flipping the lowest bit changes the byte whatever its value, 0x41 to 0x40 for example,
        // and keeps the length.
        changed[position] ^= 0x01;
        EXPECT_EQ(check(vectors::rsaPublicKeyPem, changed, signature), SignatureCheck::SignatureInvalid)
            << "message byte " << position;
    }
    for (std::size_t position : {std::size_t{0}, signature.size() / 2, signature.size() - 1}) {
        auto changed = signature;
        changed[position] ^= std::byte{0x01};
        EXPECT_EQ(check(vectors::rsaPublicKeyPem, message, changed), SignatureCheck::SignatureInvalid)
            << "signature byte " << position;
    }
    // A signature one byte short, and below an empty one, count as invalid signatures and not as a
    // key problem.
    EXPECT_EQ(check(vectors::rsaPublicKeyPem, message, {signature.begin(), signature.end() - 1}),
              SignatureCheck::SignatureInvalid);
    EXPECT_EQ(check(vectors::rsaPublicKeyPem, message, {}), SignatureCheck::SignatureInvalid);
}

TEST(Signature, RefusesAnotherKey) {
    EXPECT_EQ(check(vectors::otherRsaPublicKeyPem, vectors::message, fromHex(vectors::signatureHex)),
              SignatureCheck::SignatureInvalid);
    // An elliptic curve key is well formed but cannot check an RSA signature, hence unusable and
    // not malformed.
    EXPECT_EQ(check(vectors::ecPublicKeyPem, vectors::message, fromHex(vectors::signatureHex)),
              SignatureCheck::KeyUnusable);
}

TEST(Signature, RefusesMalformedKeys) {
    const std::string pem = vectors::rsaPublicKeyPem;
    // Eight 'A' characters decode to six zero bytes, so the DER data loses its leading SEQUENCE
    // tag while its length stays the same.
    std::string broken = pem;
    // Inside the Base64 body: valid Base64, but no longer a SubjectPublicKeyInfo.
    broken.replace(pem.find('\n') + 1, 8, "AAAAAAAA");
    for (const std::string& key :
         {std::string(), std::string("not a key"),
          std::string("-----BEGIN PUBLIC KEY-----\n-----END PUBLIC KEY-----\n"), broken})
        EXPECT_EQ(check(key, vectors::message, fromHex(vectors::signatureHex)), SignatureCheck::KeyMalformed)
            << key;
}
