#pragma once

// A fixed pattern of eight 100 % colour bars in YUY2 (BT.601 limited range), every row alike.

#include "usbferry/export.h"
#include "usbferry/uvc/video_source.h"

#include <cstdint>
#include <vector>

namespace usbferry {

class USBFERRY_VD_EXPORT ColorBarSource : public VideoSource {
public:
    // Throws std::invalid_argument for 0 fps and for widths YUY2 cannot carry (odd, or below 8 bars).
    ColorBarSource(std::uint16_t width, std::uint16_t height, std::uint8_t fps);

    [[nodiscard]] std::vector<VideoFormatInfo> supported_formats() override;
    [[nodiscard]] VideoFormatInfo current_format() override;
    // Refuses any fourcc but YUY2, and the sizes and intervals the constructor refuses.
    bool set_format(std::uint32_t fourcc, std::uint16_t new_width, std::uint16_t new_height,
                    std::uint32_t new_interval) override;
    bool get_frame(VideoFrame& out) override;
    [[nodiscard]] std::uint64_t max_frame_size() override;
    [[nodiscard]] std::uint32_t frame_interval() override;

private:
    void generate_color_bars();

    std::uint16_t width;
    std::uint16_t height;
    std::uint32_t interval;
    std::vector<std::uint8_t> frame;
};

} // namespace usbferry
