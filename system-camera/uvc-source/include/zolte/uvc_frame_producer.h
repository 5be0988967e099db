#pragma once

// The picture side of the emulated USB camera, free of the USB/IP library: turns the newest fresh region
// frame into one YUY2 frame (black while not live or when none of the right size is fresh) and prints a
// statistics line about every 5 seconds.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include <zolte/helper/flags.h>
#include <zolte/shared_frame_reader.h>

namespace zolte {

inline constexpr std::uint32_t kYuy2FourCc = 0x32595559;        // "YUY2"
inline constexpr std::uint32_t kUvcDefaultInterval = 333'333;   // 100 ns units: 30 frames a second
inline constexpr std::uint32_t kUvcMaximumInterval = 3'333'330; // 3 frames a second
inline constexpr std::uint64_t kStatisticsPeriodMs = 5000;

// {"sampleMs":E,"sourceFrames":S,"blackFrames":K,"mode":"ai-only"}
[[nodiscard]] std::string formatStatisticsLine(std::uint64_t elapsedMs, std::uint64_t sourceFrames,
                                               std::uint64_t blackFrames);

// A commit the camera accepts: its one format and size, 30 down to 3 frames a second.
[[nodiscard]] constexpr bool isAcceptedUvcFormat(std::uint32_t fourcc, std::uint32_t width,
                                                 std::uint32_t height, std::uint32_t interval,
                                                 std::uint32_t ownWidth, std::uint32_t ownHeight) noexcept {
    return fourcc == kYuy2FourCc && width == ownWidth && height == ownHeight &&
           interval >= kUvcDefaultInterval && interval <= kUvcMaximumInterval;
}

class UvcFrameProducer {
public:
    using Clock = std::function<std::uint64_t()>;
    using LineOutput = std::function<void(std::string_view)>;

    // Output and clock default to standard output (flushed per line) and the millisecond tick.
    UvcFrameProducer(std::uint32_t width, std::uint32_t height, const helper::HelperFlags& flags,
                     LineOutput output = {}, Clock clock = {});

    // Makes the next frame; the bytes stay valid until the next call.
    [[nodiscard]] std::span<const std::byte> nextFrame();
    [[nodiscard]] std::size_t frameSize() const noexcept { return m_frame.size(); }
    [[nodiscard]] std::uint64_t totalFrames() const noexcept { return m_totalFrames; }
    // Frees the buffers and the region view; the producer's last call.
    void close() noexcept;

private:
    // True when the frame buffer now holds a fresh picture of the camera's size.
    bool pollIntoFrame();
    void countAndReport(bool black);

    std::uint32_t m_width;
    std::uint32_t m_height;
    const helper::HelperFlags& m_flags;
    LineOutput m_output;
    Clock m_clock;
    SharedFrameReader m_reader;
    std::vector<std::byte> m_frame;
    bool m_frameHoldsPicture = false; // the buffer holds the reader's last taken frame
    bool m_frameIsBlack = false;      // the buffer holds the black pattern (zeros at construction)
    std::uint64_t m_sourceFrames = 0;
    std::uint64_t m_blackFrames = 0;
    std::uint64_t m_totalFrames = 0;
    std::uint64_t m_statisticsTick = 0;
};

} // namespace zolte
