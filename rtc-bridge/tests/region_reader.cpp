/*
 * Copies frames out of a shared region that a writer may be changing at the same time. open()
 * polls until the section can be mapped, and the other methods read through that mapping, so it
 * has to succeed first. read() takes one copy between two loads of the sequence word, and
 * waitFor() repeats it until the caller's test accepts a copy.
 */
#include "region_reader.h"

#include <atomic>
#include <cstring>

namespace zolte::testing {

bool RegionReader::open(int timeoutMs) {
    return waitUntil(
        [this] {
            m_section = platform::SharedSection::openReadOnly(kSharedFrameRegionName, kSharedFrameRegionSize);
            return m_section != nullptr;
        },
        std::chrono::milliseconds(timeoutMs));
}

std::uint32_t RegionReader::sequence() const {
    auto* word =
        const_cast<std::uint32_t*>(&reinterpret_cast<const SharedFrameHeader*>(m_section->data())->sequence);
    return std::atomic_ref<std::uint32_t>(*word).load(std::memory_order_acquire);
}

const std::uint8_t* RegionReader::bytes() const {
    return reinterpret_cast<const std::uint8_t*>(m_section->data());
}

std::optional<RegionReader::Frame> RegionReader::read() const {
    const std::uint32_t before = sequence();
    if (before & 1u)
        return std::nullopt;
    Frame frame;
    std::memcpy(&frame.header, bytes(), sizeof(frame.header));
    const auto& h = frame.header;
    if (!isValidFrameGeometry(h.width, h.height, h.stride, h.payload))
        return std::nullopt;
    frame.pixels.assign(bytes() + kSharedFrameHeaderSize, bytes() + kSharedFrameHeaderSize + h.payload);
    // Keeps the reads of the copy ahead of the second load. If the word has changed by then, the
    // pixels may mix two frames and are dropped.
    std::atomic_thread_fence(std::memory_order_acquire);
    if (sequence() != before)
        return std::nullopt;
    return frame;
}

std::optional<RegionReader::Frame> RegionReader::waitFor(const std::function<bool(const Frame&)>& accept,
                                                         int timeoutMs) const {
    std::optional<Frame> found;
    waitUntil(
        [&] {
            found = read();
            return found && accept(*found);
        },
        std::chrono::milliseconds(timeoutMs));
    // After a time-out, found may still hold the last copy that accept refused.
    if (found && !accept(*found))
        found.reset();
    return found;
}

} // namespace zolte::testing
