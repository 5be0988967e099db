/*
 * Serves one still YUY2 picture of eight vertical colour bars as an endless video source. The
 * constructor and set_format() check their parameters, then generate_color_bars() draws the
 * picture into the frame buffer, and get_frame() hands out a pointer to that buffer without
 * copying. The pointer can dangle once set_format() redraws, because the buffer may be
 * reallocated. Intervals are in 100 ns units, so 30 frames per second is stored as 333333.
 */
#include "usbferry/uvc/color_bar_source.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace usbferry {

namespace {

struct Yuv {
    std::uint8_t y, u, v;
};

// 100 % colour bars, BT.601 limited range, left to right.
constexpr std::array<Yuv, 8> bars{{{235, 128, 128},
                                   {210, 16, 146},
                                   {170, 166, 16},
                                   {145, 54, 34},
                                   {106, 202, 222},
                                   {81, 90, 240},
                                   {41, 240, 110},
                                   {16, 128, 128}}};

// YUY2 carries pixels in pairs, and each of the eight bars needs at least one pixel.
bool width_usable(std::uint16_t width) {
    return width >= 8 && width % 2 == 0;
}

} // namespace

ColorBarSource::ColorBarSource(std::uint16_t bar_width, std::uint16_t bar_height, std::uint8_t fps)
    : width(bar_width)
    , height(bar_height) {
    if (fps == 0)
        throw std::invalid_argument("a colour-bar source needs at least 1 frame per second");
    // Checked before drawing, since generate_color_bars() divides by width / 8, which is 0 below 8
    // pixels.
    if (!width_usable(bar_width))
        throw std::invalid_argument("a YUY2 colour-bar width must be even and at least 8");
    interval = 10000000u / fps;
    generate_color_bars();
}

std::vector<VideoFormatInfo> ColorBarSource::supported_formats() {
    return {VideoFormatInfo{FOURCC_YUY2, width, height, static_cast<std::uint32_t>(width) * height * 2,
                            interval, interval, 10 * interval, 16}};
}

VideoFormatInfo ColorBarSource::current_format() {
    return supported_formats().front();
}

bool ColorBarSource::set_format(std::uint32_t fourcc, std::uint16_t new_width, std::uint16_t new_height,
                                std::uint32_t new_interval) {
    // A refused format leaves the current picture and interval untouched.
    if (fourcc != FOURCC_YUY2 || !width_usable(new_width) || new_interval == 0)
        return false;
    width = new_width;
    height = new_height;
    interval = new_interval;
    generate_color_bars();
    return true;
}

bool ColorBarSource::get_frame(VideoFrame& out) {
    out.data = frame.data();
    out.size = frame.size();
    out.flag = 1;
    return true;
}

std::uint64_t ColorBarSource::max_frame_size() {
    return frame.size();
}

std::uint32_t ColorBarSource::frame_interval() {
    return interval;
}

void ColorBarSource::generate_color_bars() {
    const std::size_t row_bytes = std::size_t{width} * 2;
    std::vector<std::uint8_t> row(row_bytes);
    const std::size_t bar_width = width / 8;
    for (std::size_t x = 0; x < width; x += 2) {
        // Width 644 gives bars of 80 pixels; x = 640 would index bar 8, so the remainder is
        // clamped into the last bar.
        const Yuv& c = bars[std::min<std::size_t>(x / bar_width, 7)];
        // Both pixels share the colour of the left one, in the byte order Y U Y V.
        row[x * 2] = c.y;
        row[x * 2 + 1] = c.u;
        row[x * 2 + 2] = c.y;
        row[x * 2 + 3] = c.v;
    }
    frame.resize(row_bytes * height);
    for (std::size_t y = 0; y < height; ++y)
        std::copy(row.begin(), row.end(), frame.begin() + static_cast<std::ptrdiff_t>(y * row_bytes));
}

} // namespace usbferry
