/*
 * Turns hexadecimal text into bytes, two digits to a byte.
 */
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Bytes of a hexadecimal text (test vectors).
inline std::vector<std::byte> fromHex(std::string_view hex) {
    // Setting bit 0x20 folds upper case into lower, so 'A' and 'a' both give 10.
    auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::vector<std::byte> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::byte>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
    return bytes;
}
