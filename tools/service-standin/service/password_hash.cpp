/*
 * Turns a secret into a text record that describes itself, and later tests a secret against such a
 * record. Both directions run the same key derivation. The record carries its own iteration count
 * and salt, so a check repeats the work that made it, even when another count is in use for new
 * records.
 */
#include "service/password_hash.h"

#include <QList>
#include <QRandomGenerator>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace password_hash {
namespace {

constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
constexpr int kMaxIterations = 10'000'000;

// An empty result means that OpenSSL refused the derivation.
QByteArray derive(const QString& secret, const QByteArray& salt, int iterations) {
    const QByteArray text = secret.toUtf8();
    QByteArray digest(kDigestBytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(text.constData(), int(text.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                          iterations, EVP_sha256(), kDigestBytes,
                          reinterpret_cast<unsigned char*>(digest.data())) != 1)
        return {};
    return digest;
}

} // namespace

QByteArray make(const QString& secret, int iterations) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return "pbkdf2-sha256$" + QByteArray::number(iterations) + '$' + salt.toBase64() + '$' +
           derive(secret, salt, iterations).toBase64();
}

bool matches(const QString& secret, const QByteArray& record) {
    const QList<QByteArray> parts = record.split('$');
    if (parts.size() != 4 || parts[0] != "pbkdf2-sha256")
        return false;
    bool numeric = false;
    const int iterations = parts[1].toInt(&numeric);
    const QByteArray salt = QByteArray::fromBase64(parts[2]);
    const QByteArray expected = QByteArray::fromBase64(parts[3]);
    // These bounds come before the derivation, so a record with a count of 0 or 2000000000 is
    // turned down without the costly work.
    if (!numeric || iterations < 1 || iterations > kMaxIterations || salt.isEmpty() ||
        expected.size() != kDigestBytes)
        return false;
    const QByteArray actual = derive(secret, salt, iterations);
    // The size goes first: a failed derivation is empty, and comparing 32 bytes would read past
    // its end. CRYPTO_memcmp takes the same time wherever the bytes differ.
    return actual.size() == kDigestBytes &&
           CRYPTO_memcmp(actual.constData(), expected.constData(), kDigestBytes) == 0;
}

} // namespace password_hash
