#pragma once

#include <cstddef>
#include <cstdint>

namespace zolte::testing {

// Test frames that prove their own integrity: the content depends on `serial` and the last 8 bytes
// hold a checksum of all bytes before them, so a frame mixed from two writes fails the check.
void fillCheckedFrame(std::uint8_t* pixels, std::size_t bytes, std::uint32_t serial);
[[nodiscard]] bool isIntactFrame(const std::uint8_t* pixels, std::size_t bytes);

} // namespace zolte::testing
