#pragma once

#include <cstddef>
#include <span>

namespace zolte::platform {

// Fills `out` from the system's cryptographic generator (BCryptGenRandom, getrandom); false on failure,
// in which case `out` must not be used.
[[nodiscard]] bool secureRandomBytes(std::span<std::byte> out) noexcept;

} // namespace zolte::platform
