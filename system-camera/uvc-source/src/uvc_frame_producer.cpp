/*
 * Produces the camera's YUY2 frames in one reused buffer and counts them. nextFrame tries to
 * convert a region frame, falls back to black, then passes the outcome to the statistics. Two
 * flags describe the buffer: one lets a picture be repeated, the other saves refilling black that
 * is already there.
 */
#include "zolte/uvc_frame_producer.h"

#include <cstdio>
#include <zolte/frame_convert.h>
#include <zolte/helper/clock.h>

namespace zolte {

std::string formatStatisticsLine(std::uint64_t elapsedMs, std::uint64_t sourceFrames,
                                 std::uint64_t blackFrames) {
    return "{\"sampleMs\":" + std::to_string(elapsedMs) +
           ",\"sourceFrames\":" + std::to_string(sourceFrames) +
           ",\"blackFrames\":" + std::to_string(blackFrames) + ",\"mode\":\"" + "ai-only" + "\"}";
}

namespace {

// One write per line: the libraries' logger writes to the same stream from other threads.
void writeStandardOutputLine(std::string_view line) {
    const std::string whole = std::string(line) + "\n";
    std::fwrite(whole.data(), 1, whole.size(), stdout);
    std::fflush(stdout);
}

} // namespace

UvcFrameProducer::UvcFrameProducer(std::uint32_t width, std::uint32_t height,
                                   const helper::HelperFlags& flags, LineOutput output, Clock clock)
    : m_width(width)
    , m_height(height)
    , m_flags(flags)
    , m_output(output ? std::move(output) : LineOutput(writeStandardOutputLine))
    , m_clock(clock ? std::move(clock) : Clock(helper::tickMilliseconds))
    , m_frame(std::size_t{width} * height * 2) {
    m_statisticsTick = m_clock();
}

std::span<const std::byte> UvcFrameProducer::nextFrame() {
    // The reader is only polled while live, so a black camera reads nothing.
    const bool live = m_flags.live() && pollIntoFrame();
    // Updated only after the poll, which needs the previous call's value to judge a Kept result.
    m_frameHoldsPicture = live;
    if (!live && !m_frameIsBlack) {
        fillYuy2Black(m_frame.data(), m_frame.size());
        m_frameIsBlack = true;
    }
    countAndReport(!live);
    return m_frame;
}

bool UvcFrameProducer::pollIntoFrame() {
    const PollResult result = m_reader.Poll([this](const RegionFrame& frame) {
        // A wrong size is turned down before a byte is written, so the buffer still matches its
        // flags.
        if (frame.width != m_width || frame.height != m_height)
            return false;
        convertRgbaToYuy2(frame.pixels, frame.stride, m_frame.data(), m_width, m_height);
        m_frameIsBlack = false;
        return true;
    });
    // A busy writer leaves the last converted picture in place: it serves again while it is young.
    return result == PollResult::Taken || (result == PollResult::Kept && m_frameHoldsPicture);
}

void UvcFrameProducer::countAndReport(bool black) {
    if (black)
        ++m_blackFrames;
    // Black frames count here too: 150 frames with 40 black report sourceFrames 150 and
    // blackFrames 40.
    ++m_sourceFrames;
    ++m_totalFrames;
    const std::uint64_t now = m_clock();
    // This runs only when a frame is made, so a period can outlast 5000 ms; the line carries the
    // measured length.
    if (now - m_statisticsTick < kStatisticsPeriodMs)
        return;
    m_output(formatStatisticsLine(now - m_statisticsTick, m_sourceFrames, m_blackFrames));
    m_sourceFrames = 0;
    m_blackFrames = 0;
    m_statisticsTick = now;
}

void UvcFrameProducer::close() noexcept {
    m_reader.Close();
    // Swapping with an empty vector releases the memory, which clear() would keep; frameSize() is
    // 0 from then on.
    std::vector<std::byte>().swap(m_frame);
}

} // namespace zolte
