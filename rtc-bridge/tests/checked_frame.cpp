/*
 * Fills a frame with pseudo-random content and seals it with a checksum, which the check computes
 * again.
 */
#include "checked_frame.h"

#include <cstring>

namespace zolte::testing {
namespace {

std::uint64_t checksum(const std::uint8_t* bytes, std::size_t n) {
    std::uint64_t h = 1469598103934665603ull;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 1099511628211ull;
    }
    for (; i < n; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

} // namespace

void fillCheckedFrame(std::uint8_t* pixels, std::size_t bytes, std::uint32_t serial) {
    // Requires at least 8 bytes, as a smaller size would wrap around. Up to 3 bytes before the
    // checksum keep their old content but are still summed.
    const std::size_t body = bytes - 8;
    // The + 1 gives serial 0 a nonzero start; xorshift never leaves zero.
    std::uint32_t x = serial * 2654435761u + 1;
    for (std::size_t i = 0; i + 4 <= body; i += 4) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        std::memcpy(pixels + i, &x, 4);
    }
    const std::uint64_t sum = checksum(pixels, body);
    std::memcpy(pixels + body, &sum, 8);
}

bool isIntactFrame(const std::uint8_t* pixels, std::size_t bytes) {
    if (bytes < 16)
        return false;
    std::uint64_t stored;
    std::memcpy(&stored, pixels + bytes - 8, 8);
    return stored == checksum(pixels, bytes - 8);
}

} // namespace zolte::testing
