// The class-specific block of the video streaming interface: input header, the one format with its
// one frame, and the colour matching descriptor.

#include "detail/byte_order.h"
#include "usbferry/uvc/uvc_video_streaming_handler.h"

namespace usbferry {

using detail::append_le16;
using detail::append_le32;

namespace {

enum class Kind { uncompressed, mjpeg, h264 };

// Follows the four FOURCC bytes to complete the 16-byte GUID that identifies a format.
constexpr std::uint8_t guid_tail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                        0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Prefers the first endpoint of alternate setting 1, then that of setting 0, and falls back to
// address 0x81 when neither has one.
std::uint8_t streaming_endpoint(const UsbInterface& interface) {
    const auto& settings = interface.alt_endpoints;
    if (settings.size() > 1 && !settings[1].empty())
        return settings[1].front().address;
    if (!settings.empty() && !settings[0].empty())
        return settings[0].front().address;
    return 0x81;
}

void append_fourcc(std::vector<std::uint8_t>& d, std::uint32_t fourcc) {
    append_le32(d, fourcc);
}

// The first byte of each descriptor is its own length and must match what is appended:
// uncompressed is 5 + 4 + 12 + 6 = 27 = 0x1B.
std::vector<std::uint8_t> format_descriptor(Kind kind, const VideoFormatInfo& f) {
    std::vector<std::uint8_t> d;
    switch (kind) {
    case Kind::uncompressed:
        d = {0x1B, 0x24, 0x04, 0x01, 0x01};
        append_fourcc(d, f.fourcc);
        d.insert(d.end(), std::begin(guid_tail), std::end(guid_tail));
        d.insert(d.end(), {f.bits_per_pixel, 1, 0, 0, 0, 0});
        break;
    case Kind::mjpeg:
        d = {0x0B, 0x24, 0x06, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00};
        break;
    case Kind::h264:
        // Zero-filled to 0x34 = 52 bytes, so only the non-zero fields are set, by offset; the GUID
        // occupies bytes 21 to 36.
        d.assign(52, 0);
        d[0] = 0x34;
        d[1] = 0x24;
        d[2] = 0x13;
        d[3] = d[4] = d[5] = 0x01;
        detail::put_le32(d.data() + 21, f.fourcc);
        std::copy(std::begin(guid_tail), std::end(guid_tail), d.begin() + 25);
        d[37] = f.bits_per_pixel;
        d[38] = 1;
        d[39] = 1;
        break;
    }
    return d;
}

std::vector<std::uint8_t> frame_descriptor(Kind kind, const VideoFormatInfo& f) {
    const std::uint8_t subtype = kind == Kind::uncompressed ? 0x05 : kind == Kind::mjpeg ? 0x07 : 0x14;
    // 32-bit arithmetic, as the field is; a source without an interval has no rate to state.
    const std::uint32_t rate = f.default_interval != 0 ? 10000000u / f.default_interval : 0;
    // For 640x480 YUY2 at interval 333333 the rate is 30 and the frame size 614400, so 30 * 614400
    // * 8 = 147456000 bits per second.
    const std::uint32_t bit_rate = rate * f.frame_size * 8u;
    std::vector<std::uint8_t> d{kind == Kind::h264 ? std::uint8_t{56} : std::uint8_t{38}, 0x24, subtype, 0x01,
                                0x00};
    append_le16(d, f.width);
    append_le16(d, f.height);
    append_le32(d, bit_rate);
    append_le32(d, bit_rate);
    append_le32(d, f.frame_size);
    append_le32(d, f.default_interval);
    d.push_back(0); // continuous frame intervals
    // 26 bytes so far; 18 zeros and the three intervals below reach the 56 declared in the first
    // byte, against 26 + 12 = 38 for the other kinds.
    if (kind == Kind::h264)
        d.resize(d.size() + 18, 0);
    append_le32(d, f.min_interval);
    append_le32(d, f.max_interval);
    // The step equals the minimum, so the offered intervals are multiples of it.
    append_le32(d, f.min_interval);
    return d;
}

} // namespace

// Describes only the source's current format, so a changed format needs a new call. A FOURCC other
// than H264 or MJPG is described as uncompressed.
void UvcVideoStreamingHandler::build_class_descriptor() {
    const VideoFormatInfo f = source->current_format();
    const Kind kind = f.fourcc == FOURCC_H264   ? Kind::h264
                      : f.fourcc == FOURCC_MJPG ? Kind::mjpeg
                                                : Kind::uncompressed;
    const auto format = format_descriptor(kind, f);
    const auto frame = frame_descriptor(kind, f);
    const std::vector<std::uint8_t> colour{0x06, 0x24, 0x0D, 0x01, 0x01, 0x04};
    // Computed up front because the header carries it: the header takes 4 + 2 + 8 = 14 bytes, and
    // YUY2 gives 14 + 27 + 38 + 6 = 85.
    const std::size_t total = 14 + format.size() + frame.size() + (kind == Kind::h264 ? 0 : colour.size());

    std::vector<std::uint8_t> d{0x0E, 0x24, 0x01, 0x01};
    append_le16(d, static_cast<std::uint16_t>(total));
    d.insert(d.end(), {streaming_endpoint(interface), 0x00, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00});
    d.insert(d.end(), format.begin(), format.end());
    d.insert(d.end(), frame.begin(), frame.end());
    if (kind != Kind::h264)
        d.insert(d.end(), colour.begin(), colour.end());
    class_descriptor = std::move(d);
}

} // namespace usbferry
