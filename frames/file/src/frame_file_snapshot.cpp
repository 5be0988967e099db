/*
 * Takes a consistent copy of the newest frame out of a view that another process may be writing
 * to. Pixels are copied into a back buffer during the checked read and reach the front buffer only
 * after the read proves stable and the header acceptable.
 */
#include "zolte/frame_file_snapshot.h"

#include <cstring>
#include <zolte/frame_sequence.h>

namespace zolte {
namespace {
constexpr int kReadTries = 3;
} // namespace

void FrameFileSnapshot::refresh(std::span<const std::byte> view, const FrameKey& key, std::uint32_t width,
                                std::uint32_t height, const std::function<std::uint64_t()>& now) {
    const std::size_t bytes = std::size_t{width} * height * 4;
    if (bytes > kFrameFilePixelCapacity)
        return;
    if (view.size() < kFrameFileHeaderSize + bytes) {
        m_tick = 0;
        return;
    }
    bool accepted = false;
    FrameFileHeader header{};
    const SequencedRead read = readSequenceChecked(
        view.data() + offsetof(FrameFileHeader, sequence), kReadTries,
        [&] {
            std::memcpy(&header, view.data(), sizeof header);
            // Judged on the local copy of the header and set anew on each try, so the verdict
            // belongs to the last try.
            accepted = isAcceptableFrameHeader(header, key, width, height, now());
            if (accepted) {
                m_back.resize(bytes);
                std::memcpy(m_back.data(), view.data() + kFrameFileHeaderSize, bytes);
            }
        },
        [] {}); // the sample is produced on the caller's thread: no waiting for the writer
    if (!read.stable)
        return;
    if (!accepted) {
        m_tick = 0;
        return;
    }
    // Only now do the new pixels replace the kept ones. The old front buffer becomes the next back
    // buffer, which saves an allocation when the size stays the same.
    m_back.swap(m_front);
    m_width = width;
    m_height = height;
    m_tick = header.tick;
}

bool FrameFileSnapshot::usable(std::uint32_t width, std::uint32_t height, std::uint64_t now) const noexcept {
    return m_width == width && m_height == height && isFreshFrameTick(m_tick, now);
}

} // namespace zolte
