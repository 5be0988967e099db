#pragma once

#include "zolte/platform/secure_memory.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The plaintext of a remembered login: the compact UTF-8 JSON object
// {"identifier": text, "password": text, "version": 1}. Written by hand into one buffer reserved up
// front, so the password exists in exactly one byte array the caller can wipe (a growing buffer would
// leave copies behind in freed memory).
[[nodiscard]] QByteArray buildLoginPayload(const QString& identifier, const QString& password);

// The password of a valid payload: a JSON object with "version" 1, an "identifier" equal to the expected
// one and a non-empty "password"; nullopt otherwise.
[[nodiscard]] std::optional<QString> passwordFromLoginPayload(const zolte::platform::SecureBytes& payload,
                                                              const QString& expectedIdentifier);
