/*
 * Writes frames into a shared memory region so that a reader in another process can tell a
 * finished frame from one being written. Each publish method follows the same path: beginWrite
 * makes the sequence word odd, writeHeader describes the frame, the pixels and then the tick are
 * stored, and endWrite makes the word even. The object keeps the writer mutex and the mapped
 * region for its whole life.
 */
#include "zolte/tools/frame_region_writer.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace zolte::tools {
namespace {

std::atomic_ref<std::uint32_t> sequenceOf(SharedFrameHeader& header) {
    // The header stays a plain struct in shared memory; only the access to this one word is
    // atomic.
    return std::atomic_ref<std::uint32_t>(header.sequence);
}

} // namespace

std::unique_ptr<FrameRegionWriter> FrameRegionWriter::create(std::string_view regionName,
                                                             std::string_view mutexName) {
    auto mutex = platform::NamedMutex::create(mutexName);
    // The mutex comes first, so a second writer returns null before it opens or touches the
    // region.
    if (!mutex || !mutex->tryLock())
        return nullptr;
    auto section = platform::SharedSection::createWritable(regionName, kSharedFrameRegionSize);
    if (!section)
        return nullptr;
    return std::unique_ptr<FrameRegionWriter>(new FrameRegionWriter(std::move(section), std::move(mutex)));
}

FrameRegionWriter::FrameRegionWriter(std::unique_ptr<platform::SharedSection> section,
                                     std::unique_ptr<platform::NamedMutex> mutex)
    : m_section(std::move(section))
    , m_mutex(std::move(mutex)) {}

SharedFrameHeader& FrameRegionWriter::header() {
    return *reinterpret_cast<SharedFrameHeader*>(m_section->writableData());
}

std::byte* FrameRegionWriter::pixels() {
    return m_section->writableData() + kSharedFrameHeaderSize;
}

void FrameRegionWriter::beginWrite() {
    auto sequence = sequenceOf(header());
    // Forces the word odd whatever it was: 4 becomes 5, and a 5 left by an open write stays 5.
    // endWrite then makes it 6 in both cases.
    sequence.exchange((sequence.load() & ~1u) | 1u);
    // Keeps the plain header and pixel stores that follow from becoming visible ahead of the odd
    // sequence.
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

void FrameRegionWriter::endWrite() {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    sequenceOf(header()).fetch_add(1);
}

void FrameRegionWriter::writeHeader(std::uint32_t width, std::uint32_t height) {
    auto& h = header();
    h.magic = kSharedFrameMagic;
    h.version = kSharedFrameVersion;
    h.width = width;
    h.height = height;
    h.stride = width * 4;
    h.payload = width * height * 4;
    h.reserved = 0;
}

void FrameRegionWriter::publish(std::uint32_t width, std::uint32_t height, std::span<const std::byte> pixels,
                                std::uint64_t tick) {
    beginWrite();
    writeHeader(width, height);
    std::memcpy(this->pixels(), pixels.data(),
                std::min<std::size_t>(pixels.size(), kSharedFramePixelCapacity));
    header().tick = tick;
    endWrite();
}

void FrameRegionWriter::publishSolid(std::uint32_t width, std::uint32_t height, std::uint32_t rgba,
                                     std::uint64_t tick) {
    beginWrite();
    writeHeader(width, height);
    // Shifting puts R first in memory on any byte order: 0xFF0000FF is stored as FF 00 00 FF,
    // opaque red.
    const std::byte bytes[4] = {std::byte(rgba >> 24), std::byte(rgba >> 16), std::byte(rgba >> 8),
                                std::byte(rgba)};
    std::byte* out = pixels();
    const std::size_t count = std::size_t{width} * height;
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(out + i * 4, bytes, 4);
    header().tick = tick;
    endWrite();
}

void FrameRegionWriter::publishBlack(std::uint32_t width, std::uint32_t height) {
    beginWrite();
    writeHeader(width, height);
    // Clears the full capacity, not just width x height, so nothing of an earlier, larger frame
    // remains.
    std::memset(pixels(), 0, kSharedFramePixelCapacity);
    header().tick = 0;
    endWrite();
}

} // namespace zolte::tools
