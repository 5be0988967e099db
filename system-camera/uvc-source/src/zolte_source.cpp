/*
 * Serves a frame producer's output as a video source with a single YUY2 format, at the size given
 * to the constructor. A commit through set_format can change only the interval, which
 * frame_interval then reports, while the advertised format stays the same. Each get_frame pulls
 * one frame from the producer, and the destructor closes it.
 */
#include "zolte/zolte_source.h"

namespace zolte {

ZolteSource::ZolteSource(std::uint32_t width, std::uint32_t height, int /*reserved*/,
                         const helper::HelperFlags& flags, UvcFrameProducer::LineOutput output,
                         UvcFrameProducer::Clock clock)
    : m_width(width)
    , m_height(height)
    , m_producer(width, height, flags, std::move(output), std::move(clock)) {}

ZolteSource::~ZolteSource() {
    m_producer.close();
}

std::vector<usbferry::VideoFormatInfo> ZolteSource::supported_formats() {
    usbferry::VideoFormatInfo format{};
    format.fourcc = kYuy2FourCc;
    format.width = static_cast<std::uint16_t>(m_width);
    format.height = static_cast<std::uint16_t>(m_height);
    // YUY2 takes two bytes a pixel: 1280x720 gives 1843200.
    format.frame_size = m_width * m_height * 2;
    // Always the 30 fps default, whatever a commit chose: the descriptors advertise this one.
    format.default_interval = kUvcDefaultInterval;
    format.min_interval = kUvcDefaultInterval;
    format.max_interval = kUvcMaximumInterval;
    format.bits_per_pixel = 16;
    return {format};
}

usbferry::VideoFormatInfo ZolteSource::current_format() {
    return supported_formats().front();
}

bool ZolteSource::set_format(std::uint32_t fourcc, std::uint16_t width, std::uint16_t height,
                             std::uint32_t interval) {
    if (!isAcceptedUvcFormat(fourcc, width, height, interval, m_width, m_height))
        return false;
    // Reached only when the whole request passed, so a refused one leaves the earlier interval in
    // force.
    m_interval = interval;
    return true;
}

bool ZolteSource::get_frame(usbferry::VideoFrame& frame) {
    const auto bytes = m_producer.nextFrame();
    // No copy is made here: the frame points at the bytes the producer returned.
    frame.data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    frame.size = bytes.size();
    frame.flag = 1;
    return true;
}

std::uint64_t ZolteSource::max_frame_size() {
    return m_producer.frameSize();
}

std::uint32_t ZolteSource::frame_interval() {
    return m_interval;
}

} // namespace zolte
