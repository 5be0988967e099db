#pragma once

#include "zolte/platform/secure_memory.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Protection of secrets for the current user (Windows data protection, or its stand-in). An interface so
// that tests can watch the calls; `systemProtector` is the real one.
class DataProtector {
public:
    virtual ~DataProtector() = default;
    // The protected blob, empty when protection failed.
    [[nodiscard]] virtual QByteArray protect(const QByteArray& plaintext, const QByteArray& entropy,
                                             const QString& description) = 0;
    // The plaintext (wiped when it dies); nullopt when the blob cannot be read by this user.
    [[nodiscard]] virtual std::optional<zolte::platform::SecureBytes>
    unprotect(const QByteArray& blob, const QByteArray& entropy) = 0;
};

[[nodiscard]] DataProtector& systemProtector();

// Overwrites the bytes of a buffer this code owns alone (a shared buffer is left alone: wiping it would
// detach and wipe only a copy).
void wipe(QByteArray& bytes) noexcept;
