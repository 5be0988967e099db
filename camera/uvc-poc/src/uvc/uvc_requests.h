#pragma once

// UVC class request codes shared by the control and streaming functions.

#include <cstdint>

namespace usbferry::uvc {

inline constexpr std::uint8_t SET_CUR = 0x01;
inline constexpr std::uint8_t GET_CUR = 0x81;
inline constexpr std::uint8_t GET_MIN = 0x82;
inline constexpr std::uint8_t GET_MAX = 0x83;
inline constexpr std::uint8_t GET_RES = 0x84;
inline constexpr std::uint8_t GET_LEN = 0x85;
inline constexpr std::uint8_t GET_INFO = 0x86;
inline constexpr std::uint8_t GET_DEF = 0x87;
inline constexpr std::uint8_t CS_INTERFACE = 0x24;

} // namespace usbferry::uvc
