#pragma once

#include "zolte/platform/sha256.h"

#include <optional>
#include <span>

namespace zolte::platform {

// SHA-256 of the DER-encoded SubjectPublicKeyInfo of an X.509 certificate given in DER: the value that
// public-key pins name. Windows: the system's certificate functions; elsewhere OpenSSL. nullopt when the
// certificate does not decode.
[[nodiscard]] std::optional<Sha256Digest>
certificatePublicKeyDigest(std::span<const std::byte> certificateDer);

} // namespace zolte::platform
