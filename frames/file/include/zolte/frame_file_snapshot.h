#pragma once

// The reader side of a frame file, on a read-only view of it: the acceptance rule, the sequence-checked
// copy and the kept frame that bridges a writer caught mid-write for every try. The Media Foundation
// source reads its frames through it. Free of OS calls, so it is tested on any platform.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>
#include <zolte/frame_file.h>

namespace zolte {

class FrameFileSnapshot {
public:
    // Up to three sequence-checked reads of the view, with no wait between them. A stable acceptable
    // header takes the frame; a stable unacceptable one drops the kept frame; a writer busy for every
    // try changes nothing. A view too short for the frame counts as unacceptable. `now` reads the clock
    // the writer stamps its frames with; it is read after the header, as a frame stamped after a clock
    // reading would lie in that reading's future and count as absent.
    void refresh(std::span<const std::byte> view, const FrameKey& key, std::uint32_t width,
                 std::uint32_t height, const std::function<std::uint64_t()>& now);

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

} // namespace zolte
