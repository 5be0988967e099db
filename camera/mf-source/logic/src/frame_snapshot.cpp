/*
 * Copies a consistent picture out of a view that a writer may change at any moment, without
 * blocking that writer. The sequence word is read before and after each copy, and the copy counts
 * only if both reads give the same even number. An accepted picture replaces the kept one, which
 * usable() then judges by size and age.
 */
#include "zolte/mf/frame_snapshot.h"

#include <atomic>
#include <cstring>

namespace zolte::mf {
namespace {

constexpr int kReadTries = 3;

std::uint32_t loadSequence(const std::byte* view) noexcept {
    // The writer updates the word with atomic read-modify-writes; read it as an atomic too.
    auto* word =
        reinterpret_cast<std::uint32_t*>(const_cast<std::byte*>(view) + offsetof(FrameFileHeader, sequence));
    return std::atomic_ref<std::uint32_t>(*word).load(std::memory_order_seq_cst);
}

} // namespace

void FrameSnapshot::refresh(const std::byte* view, const FrameKey& key, std::uint32_t width,
                            std::uint32_t height, std::uint64_t now) {
    const std::size_t bytes = std::size_t{width} * height * 4;
    if (bytes > kFrameFilePixelCapacity)
        return;
    for (int attempt = 0; attempt < kReadTries; ++attempt) {
        // 6 before and 6 after accepts the copy; 7 before, or 6 and then 8, uses up a try.
        const std::uint32_t before = loadSequence(view);
        if (before % 2 != 0)
            continue; // a write is in progress
        std::atomic_thread_fence(std::memory_order_seq_cst);
        FrameFileHeader header;
        std::memcpy(&header, view, sizeof header);
        const bool valid = isAcceptableFrameHeader(header, key, width, height, now);
        if (valid) {
            // Filled before the second sequence check, so the front buffer stays whole if this
            // copy is torn.
            m_back.resize(bytes);
            std::memcpy(m_back.data(), view + kFrameFileHeaderSize, bytes);
        }
        std::atomic_thread_fence(std::memory_order_seq_cst);
        if (loadSequence(view) != before)
            continue; // torn: the writer started meanwhile
        if (!valid) {
            // The pixels stay, but tick 0 is not fresh, so usable() refuses them.
            m_tick = 0;
            return;
        }
        m_back.swap(m_front);
        m_width = width;
        m_height = height;
        m_tick = header.tick;
        return;
    }
}

bool FrameSnapshot::usable(std::uint32_t width, std::uint32_t height, std::uint64_t now) const noexcept {
    return m_width == width && m_height == height && isFreshTick(m_tick, now);
}

} // namespace zolte::mf
