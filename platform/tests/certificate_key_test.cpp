/*
 * Compares the public-key digest taken from two DER certificates with recorded values, and checks
 * that input which is not a whole certificate gives no digest. Both tests go through one helper
 * that turns a missing digest into a text no hexadecimal digest can equal.
 */
#include "crypto_vectors.h"
#include "hex.h"
#include "zolte/platform/certificate_key.h"

#include <gtest/gtest.h>

namespace zp = zolte::platform;

namespace {

std::string digestOf(const std::vector<std::byte>& der) {
    const auto digest = zp::certificatePublicKeyDigest(der);
    return digest ? zp::toHex(*digest) : std::string("<none>");
}

} // namespace

TEST(CertificateKey, DigestMatchesTheIndependentTool) {
    EXPECT_EQ(digestOf(fromHex(vectors::ecCertificateHex)), vectors::ecCertificateKeyDigest);
    EXPECT_EQ(digestOf(fromHex(vectors::rsaCertificateHex)), vectors::rsaCertificateKeyDigest);
}

TEST(CertificateKey, RefusesWhatIsNotACertificate) {
    const auto der = fromHex(vectors::ecCertificateHex);
    EXPECT_EQ(digestOf({}), "<none>");
    EXPECT_EQ(digestOf(std::vector<std::byte>(der.begin(), der.begin() + 100)), "<none>");
    // 0x30 is the DER tag of a SEQUENCE, so this input opens as a certificate does; read as a
    // length, the second byte claims 48 bytes where 298 follow.
    EXPECT_EQ(digestOf(std::vector<std::byte>(300, std::byte{0x30})), "<none>");
    EXPECT_EQ(digestOf(fromHex("deadbeef")), "<none>");
}
