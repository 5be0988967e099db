#pragma once

#include "zolte/platform/secure_memory.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zolte::platform {

// Protects secrets for the current user, so that only this user on this machine can read them back.
// Windows: the system's data protection in current-user scope, never showing any user interface.
// Elsewhere: AES-256-GCM under a random per-user key kept in a file only the user can read.
// `entropy` must be given again to unprotect; `description` is stored beside the data where the system
// keeps one. Both calls wipe every buffer the system hands back; the caller wipes its own input.

// The protected blob; nullopt when protection failed.
[[nodiscard]] std::optional<std::vector<std::byte>>
protectForCurrentUser(std::span<const std::byte> plaintext, std::span<const std::byte> entropy,
                      std::u16string_view description);

// The plaintext; nullopt when the blob is damaged, foreign (another user, machine or key) or the
// entropy differs.
[[nodiscard]] std::optional<SecureBytes> unprotectForCurrentUser(std::span<const std::byte> blob,
                                                                 std::span<const std::byte> entropy);

} // namespace zolte::platform
