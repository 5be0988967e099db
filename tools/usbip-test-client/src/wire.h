/*
 * Converts 16- and 32-bit integers to and from big-endian bytes, appending to a vector when
 * writing and reading through a bare pointer, so the caller must guarantee two or four readable
 * bytes.
 */
#pragma once

// Big-endian integer access for the client's own codec.

#include <cstdint>
#include <vector>

namespace usbip_test::wire {

inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}
inline void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}
inline std::uint32_t get32(const std::uint8_t* p) {
    // Widening before the shift keeps a top byte of 0x80 or more out of a signed int's sign bit.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
inline std::uint16_t get16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

} // namespace usbip_test::wire
