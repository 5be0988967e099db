#pragma once

// A pixel of four bytes as one little-endian word (bytes in memory B0 | B1 << 8 | B2 << 16 | B3 << 24), so
// that a pixel loop works on whole lanes and g++ vectorises it. Every target of this project is
// little-endian.

#include <cstdint>
#include <cstring>

namespace zolte::pixels {

[[nodiscard]] inline std::uint32_t loadPixelWord(const void* bytes) noexcept {
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

inline void storePixelWord(void* bytes, std::uint32_t word) noexcept {
    std::memcpy(bytes, &word, sizeof word);
}

} // namespace zolte::pixels
