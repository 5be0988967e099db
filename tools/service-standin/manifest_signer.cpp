/*
 * Signs a payload with an RSA key read from a PEM file and wraps payload and signature in a JSON
 * manifest. The two functions share no state: a caller passes the first one's result to the
 * second, after checking that it is not empty.
 */
#include "manifest_signer.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

QByteArray signUpdatePayload(const QByteArray& payload, const QString& privateKeyPemPath) {
    QFile file(privateKeyPemPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pem = file.readAll();
    // The BIO reads from pem's own memory without copying it, so pem has to stay alive and
    // unchanged while input exists.
    const std::unique_ptr<BIO, decltype(&BIO_free)> input(
        BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())), BIO_free);
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        input ? PEM_read_bio_PrivateKey(input.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Belongs to the digest context and is freed with it, so it gets no owner of its own.
    EVP_PKEY_CTX* keyContext = nullptr;
    std::size_t length = 0;
    if (!key || !context ||
        EVP_DigestSignInit(context.get(), &keyContext, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) != 1 ||
        EVP_DigestSign(context.get(), nullptr, &length,
                       reinterpret_cast<const unsigned char*>(payload.constData()),
                       static_cast<std::size_t>(payload.size())) != 1)
        return {};
    // The call with a null buffer gave only the largest possible size, such as 256 bytes for a
    // 2048-bit key. The second call signs and sets the length actually used, to which the array is
    // then cut.
    QByteArray signature(static_cast<qsizetype>(length), '\0');
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(payload.constData()),
                       static_cast<std::size_t>(payload.size())) != 1)
        return {};
    signature.resize(static_cast<qsizetype>(length));
    return signature;
}

QByteArray updateManifest(const QByteArray& payload, const QByteArray& signature, const QString& keyId,
                          const QString& algorithm) {
    // Base64 carries the exact signed bytes through JSON: a payload of {} becomes "e30=".
    // Embedding it as JSON could change its spacing or key order and break the signature.
    const QJsonObject manifest{{QStringLiteral("algorithm"), algorithm},
                               {QStringLiteral("key_id"), keyId},
                               {QStringLiteral("payload"), QString::fromLatin1(payload.toBase64())},
                               {QStringLiteral("signature"), QString::fromLatin1(signature.toBase64())}};
    return QJsonDocument(manifest).toJson(QJsonDocument::Compact);
}
