#pragma once

#include <QByteArray>
#include <QString>

// Passwords and one-time codes are kept only as salted PBKDF2-HMAC-SHA256 digests:
// "pbkdf2-sha256$<iterations>$<salt, Base64>$<digest, Base64>".
namespace password_hash {

[[nodiscard]] QByteArray make(const QString& secret, int iterations = 100000);
// True when `secret` gives the stored digest; a malformed record never matches.
[[nodiscard]] bool matches(const QString& secret, const QByteArray& record);

} // namespace password_hash
