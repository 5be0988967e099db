#pragma once

// Video sources for streaming tests: a small frame of known bytes, with any interval and any
// mismatch between the size it announces and the frames it gives.

#include "usbferry/uvc/video_source.h"

#include <atomic>
#include <vector>

namespace usbferry_test {

class PatternSource final : public usbferry::VideoSource {
public:
    PatternSource(std::size_t frame_bytes, std::uint32_t interval_100ns, std::size_t announced = 0)
        : frame(frame_bytes)
        , interval(interval_100ns)
        , announced_size(announced != 0 ? announced : frame_bytes) {
        for (std::size_t i = 0; i < frame.size(); ++i)
            frame[i] = static_cast<std::uint8_t>(i * 13 + 1);
    }
    std::vector<usbferry::VideoFormatInfo> supported_formats() override { return {current_format()}; }
    usbferry::VideoFormatInfo current_format() override {
        return {usbferry::FOURCC_YUY2, 8, 2, static_cast<std::uint32_t>(announced_size), interval, interval,
                interval * 10,         16};
    }
    bool set_format(std::uint32_t, std::uint16_t, std::uint16_t, std::uint32_t requested) override {
        last_set_interval = requested;
        return true;
    }
    bool get_frame(usbferry::VideoFrame& out) override {
        ++frames_given;
        if (fail)
            return false;
        out.data = frame.data();
        out.size = frame.size();
        out.flag = 1;
        return true;
    }
    std::uint64_t max_frame_size() override { return announced_size; }
    std::uint32_t frame_interval() override { return interval; }

    std::vector<std::uint8_t> frame;
    std::uint32_t interval;
    std::size_t announced_size;
    std::uint32_t last_set_interval = 0;
    // The camera may take a frame on its timer's thread while a test looks.
    std::atomic<int> frames_given{0};
    std::atomic<bool> fail{false};
};

} // namespace usbferry_test
