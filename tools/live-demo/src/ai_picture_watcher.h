#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>
#include <zolte/shared_frame_reader.h>

namespace zolte::live_demo {

// The virtual cameras' side of the shared frame region: the same reader they use, polled once per
// frame period on one thread, counting the new AI frames it sees.
class AiPictureWatcher {
public:
    // One poll, as a camera makes for each frame it delivers.
    void poll();
    [[nodiscard]] bool holdsFreshFrame() const noexcept { return m_holdsFresh; }
    // Distinct fresh frames seen (a poll may find the frame the previous poll found).
    [[nodiscard]] std::uint64_t newFrames() const noexcept { return m_newFrames; }
    [[nodiscard]] std::uint32_t width() const noexcept { return m_reader.width(); }
    [[nodiscard]] std::uint32_t height() const noexcept { return m_reader.height(); }
    // How old the held frame was when the poll that brought it ran.
    [[nodiscard]] std::uint64_t ageMs() const noexcept { return m_ageMs; }
    // Writes the held frame as a PNG (whole or not at all); throws DemoFailure.
    void savePng(const std::filesystem::path& file) const;

private:
    SharedFrameReader m_reader;
    std::vector<std::byte> m_picture; // the frame the last fresh poll took
    bool m_holdsFresh = false;
    std::uint64_t m_newFrames = 0;
    std::uint64_t m_lastTick = 0;
    std::uint64_t m_ageMs = 0;
};

} // namespace zolte::live_demo
