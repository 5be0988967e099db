#pragma once

// The UVC 1.5 video probe and commit control: 48 bytes, little-endian.

#include "usbferry/export.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace usbferry {

struct USBFERRY_VD_EXPORT ProbeCommitControl {
    static constexpr std::size_t size = 48;

    std::uint16_t bmHint = 0;
    std::uint8_t bFormatIndex = 0;
    std::uint8_t bFrameIndex = 0;
    std::uint32_t dwFrameInterval = 0;
    std::uint16_t wKeyFrameRate = 0;
    std::uint16_t wPFrameRate = 0;
    std::uint16_t wCompQuality = 0;
    std::uint16_t wCompWindowSize = 0;
    std::uint16_t wDelay = 0;
    std::uint32_t dwMaxVideoFrameSize = 0;
    std::uint32_t dwMaxPayloadTransferSize = 0;
    std::uint32_t dwClockFrequency = 0;
    std::uint8_t bmFramingInfo = 0;
    std::uint8_t bPreferedVersion = 0;
    std::uint8_t bMinVersion = 0;
    std::uint8_t bMaxVersion = 0;
    std::uint8_t bUsage = 0;
    std::uint8_t bBitDepthLuma = 0;
    std::uint8_t bmSettings = 0;
    std::uint8_t bMaxNumberOfRefFramesPlus1 = 0;
    std::uint16_t bmRateControlModes = 0;
    std::uint64_t bmLayoutPerStream = 0;

    // Fewer than 26 bytes change nothing; 26 take the UVC 1.0 fields, 34 the 1.1 ones, 48 all.
    void deserialize(const std::vector<std::uint8_t>& bytes);
    [[nodiscard]] std::array<std::uint8_t, size> serialize() const;
    // Zeroes the fields that UVC 1.5 added (offsets 34 to 47).
    void clear_uvc15_fields();
};

} // namespace usbferry
