#pragma once

// ZolteSource: the emulated USB camera's video source. The UVC streaming function of the USB/IP library
// owns it and calls it on its session thread; each frame is the newest fresh region frame as YUY2, or
// black.

#include <cstdint>
#include <usbferry/uvc/video_source.h>
#include <vector>
#include <zolte/uvc_frame_producer.h>

namespace zolte {

class ZolteSource final : public usbferry::VideoSource {
public:
    // `reserved` is passed as 0 by the camera server and not used.
    ZolteSource(std::uint32_t width, std::uint32_t height, int reserved,
                const helper::HelperFlags& flags = helper::processFlags(),
                UvcFrameProducer::LineOutput output = {}, UvcFrameProducer::Clock clock = {});
    ~ZolteSource() override;

    [[nodiscard]] std::vector<usbferry::VideoFormatInfo> supported_formats() override;
    [[nodiscard]] usbferry::VideoFormatInfo current_format() override;
    bool set_format(std::uint32_t fourcc, std::uint16_t width, std::uint16_t height,
                    std::uint32_t interval) override;
    bool get_frame(usbferry::VideoFrame& frame) override;
    [[nodiscard]] std::uint64_t max_frame_size() override;
    [[nodiscard]] std::uint32_t frame_interval() override;

private:
    std::uint32_t m_width;
    std::uint32_t m_height;
    std::uint32_t m_interval = kUvcDefaultInterval;
    UvcFrameProducer m_producer;
};

} // namespace zolte
