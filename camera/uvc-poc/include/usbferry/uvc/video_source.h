#pragma once

// The interface through which the UVC streaming function asks a picture producer for its format and
// frames, and the records that cross it.

#include "usbferry/export.h"

#include <cstdint>
#include <vector>

namespace usbferry {

// The four characters in memory order: "YUY2" is 0x32595559.
constexpr std::uint32_t make_fourcc(char a, char b, char c, char d) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(a)) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b)) << 8) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(c)) << 16) |
           (static_cast<std::uint32_t>(static_cast<std::uint8_t>(d)) << 24);
}
inline constexpr std::uint32_t FOURCC_YUY2 = make_fourcc('Y', 'U', 'Y', '2');
inline constexpr std::uint32_t FOURCC_MJPG = make_fourcc('M', 'J', 'P', 'G');
inline constexpr std::uint32_t FOURCC_H264 = make_fourcc('H', '2', '6', '4');

struct VideoFormatInfo {
    std::uint32_t fourcc = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint32_t frame_size = 0;       // bytes of one frame
    std::uint32_t default_interval = 0; // 100 ns units
    std::uint32_t min_interval = 0;     // shortest, 100 ns units
    std::uint32_t max_interval = 0;     // longest, 100 ns units
    std::uint8_t bits_per_pixel = 0;
};

struct VideoFrame {
    const std::uint8_t* data = nullptr; // owned by the source, valid until its next call
    std::uint64_t size = 0;
    std::uint8_t flag = 0;
};

class USBFERRY_VD_EXPORT VideoSource {
public:
    virtual ~VideoSource();
    [[nodiscard]] virtual std::vector<VideoFormatInfo> supported_formats() = 0;
    [[nodiscard]] virtual VideoFormatInfo current_format() = 0;
    // Called on every COMMIT with the current fourcc and size and the host's interval.
    virtual bool set_format(std::uint32_t fourcc, std::uint16_t width, std::uint16_t height,
                            std::uint32_t interval) = 0;
    // False when no frame can be given (that URB stalls).
    virtual bool get_frame(VideoFrame& frame) = 0;
    [[nodiscard]] virtual std::uint64_t max_frame_size() = 0;
    [[nodiscard]] virtual std::uint32_t frame_interval() = 0;
};

} // namespace usbferry
