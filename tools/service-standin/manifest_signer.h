#pragma once

#include <QByteArray>
#include <QString>

// The update channel's side of "latest.json": an RSA-SHA256 (PKCS#1 v1.5) signature over the payload
// bytes with the channel's private key, and the manifest object around them.

// The signature, or empty when the key cannot be read or signing fails.
[[nodiscard]] QByteArray signUpdatePayload(const QByteArray& payload, const QString& privateKeyPemPath);

// {"algorithm", "key_id", "payload" (Base64), "signature" (Base64)} as compact JSON.
[[nodiscard]] QByteArray updateManifest(const QByteArray& payload, const QByteArray& signature,
                                        const QString& keyId = QStringLiteral("zolte-qt-rsa-2026-a"),
                                        const QString& algorithm = QStringLiteral("RSA-SHA256"));
