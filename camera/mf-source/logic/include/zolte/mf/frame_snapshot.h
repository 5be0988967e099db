#pragma once

// The reader side of a frame file, on a mapped view of it: header checks, the sequence-checked copy and
// the kept frame that bridges a busy writer. Free of OS calls, so it is tested on any platform.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>
#include <zolte/camera_contract.h>
#include <zolte/frame_file.h>

namespace zolte::mf {

using zolte::FrameKey;

// A tick marks a usable frame when it is set, not in the future and less than 1000 ms old.
[[nodiscard]] constexpr bool isFreshTick(std::uint64_t tick, std::uint64_t now) noexcept {
    return tick != 0 && tick <= now && now - tick < kFrameFreshnessMs;
}

// The newest frame taken from the file, kept between requests so that a writer caught mid-write for every
// try still yields the previous picture while it is fresh.
class FrameSnapshot {
public:
    // Up to three sequence-checked reads of the view (kFrameFileSize bytes). A stable valid header takes
    // the frame; a stable invalid one drops the kept frame; a writer busy for all tries changes nothing.
    void refresh(const std::byte* view, const FrameKey& key, std::uint32_t width, std::uint32_t height,
                 std::uint64_t now);

    // True when a kept frame of this size is still fresh at `now`.
    [[nodiscard]] bool usable(std::uint32_t width, std::uint32_t height, std::uint64_t now) const noexcept;

    // The kept pixels, width x 4 bytes a row, rows packed.
    [[nodiscard]] const std::uint8_t* pixels() const noexcept { return m_front.data(); }

    void forget() noexcept { m_tick = 0; }
    [[nodiscard]] std::uint64_t tick() const noexcept { return m_tick; }

private:
    std::vector<std::uint8_t> m_back;
    std::vector<std::uint8_t> m_front;
    std::uint64_t m_tick = 0;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
};

} // namespace zolte::mf
