/*
 * Hashes a buffer or a text in one call through a temporary Sha256 object, and spells bytes as
 * lowercase hexadecimal.
 */
#include "zolte/platform/sha256.h"

namespace zolte::platform {

Sha256Digest sha256(std::span<const std::byte> bytes) {
    Sha256 hash;
    hash.update(bytes);
    return hash.finish();
}

Sha256Digest sha256(std::string_view text) {
    Sha256 hash;
    hash.update(text);
    return hash.finish();
}

std::string toHex(std::span<const std::uint8_t> bytes) {
    constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (auto b : bytes) {
        // High four bits first, so 0x2F becomes "2f".
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

} // namespace zolte::platform
