/*
 * Implements the memory layout and write protocol that the frame file's writer and readers share.
 * Each frame is written between two steps of a sequence word, so a reader that sees the word odd
 * or changed knows its copy may be torn. The header checks decide which key a writer keeps and
 * which frames a reader takes.
 */
#include "zolte/frame_file.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace zolte {
namespace {

// The mapping is shared with other processes: the sequence word is only touched atomically.
std::atomic_ref<std::uint32_t> sequenceWord(std::byte* bytes) noexcept {
    // atomic_ref needs the word aligned to four bytes, so the mapping has to start on a suitably
    // aligned address.
    return std::atomic_ref<std::uint32_t>(
        *reinterpret_cast<std::uint32_t*>(bytes + offsetof(FrameFileHeader, sequence)));
}

bool isZero(const FrameKey& key) noexcept {
    return std::all_of(key.begin(), key.end(), [](std::uint8_t b) { return b == 0; });
}

void storeTick(std::byte* bytes, std::uint64_t tick) noexcept {
    std::memcpy(bytes + offsetof(FrameFileHeader, tick), &tick, sizeof tick);
}

} // namespace

std::optional<FrameKey> keptFrameKey(const FrameFileHeader& header) noexcept {
    if (header.magic != kFrameFileMagic || header.version != kFrameFileVersion || isZero(header.key))
        return std::nullopt;
    return header.key;
}

bool isAcceptableFrameHeader(const FrameFileHeader& header, const FrameKey& key, std::uint32_t width,
                             std::uint32_t height, std::uint64_t now) noexcept {
    // The stride is compared in 64 bits: a width of 0x40000000 times 4 would wrap to 0 in 32 bits
    // and match a zero stride.
    return header.magic == kFrameFileMagic && header.version == kFrameFileVersion && header.key == key &&
           header.width == width && header.height == height && header.stride == std::uint64_t{width} * 4 &&
           isFreshFrameTick(header.tick, now);
}

FrameFileImage::FrameFileImage(std::span<std::byte> mapping) noexcept
    : m_bytes(mapping.data()) {}

FrameFileHeader FrameFileImage::header() const noexcept {
    FrameFileHeader h;
    std::memcpy(&h, m_bytes, sizeof h);
    return h;
}

void FrameFileImage::initialise(std::uint32_t width, std::uint32_t height, const FrameKey& key) noexcept {
    // This clears the old magic, tick and sequence as well, so the sequence starts again at the
    // even value 0.
    std::memset(m_bytes, 0, kFrameFileSize);
    auto* h = reinterpret_cast<FrameFileHeader*>(m_bytes);
    h->key = key;
    h->version = kFrameFileVersion;
    // Readers check the magic first: it appears only once the rest of the identity is in place.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    h->magic = kFrameFileMagic;
    // Until these fields are set they are zero, so a reader expecting a real size still refuses
    // the header.
    h->width = width;
    h->height = height;
    h->stride = width * 4;
}

void FrameFileImage::beginWrite() noexcept {
    // The word turns odd here and even again in endWrite: the first frame after initialise() takes
    // it from 0 to 1 to 2.
    sequenceWord(m_bytes).fetch_add(1);
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

void FrameFileImage::endWrite() noexcept {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    sequenceWord(m_bytes).fetch_add(1);
}

void FrameFileImage::writeFrame(std::span<const std::byte> pixels, std::uint64_t tick) noexcept {
    beginWrite();
    // Longer input is cut at the capacity, and shorter input leaves the rest of the earlier pixels
    // in place.
    std::memcpy(m_bytes + kFrameFileHeaderSize, pixels.data(),
                std::min(pixels.size(), kFrameFilePixelCapacity));
    // The tick changes inside the same write as the pixels, so a stable read cannot pair a new
    // tick with an old picture.
    storeTick(m_bytes, tick);
    endWrite();
}

void FrameFileImage::writeClosingBlack() noexcept {
    beginWrite();
    storeTick(m_bytes, 0);
    std::memset(m_bytes + kFrameFileHeaderSize, 0, kFrameFilePixelCapacity);
    endWrite();
}

} // namespace zolte
