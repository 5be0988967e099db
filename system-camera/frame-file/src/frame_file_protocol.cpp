/*
 * Guards one header and one picture in shared memory with a sequence counter. The writing side
 * makes the counter odd before it touches tick or pixels and even again afterwards. The reading
 * side copies between two loads of the counter and trusts the copy only if both loads gave the
 * same even value. The tick marks live frames: 0 means black, and a tick that is too old or ahead
 * of the reader's clock is refused.
 */
#include "zolte/frame_file.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace zolte {
namespace {

constexpr std::size_t kSequenceOffset = offsetof(FrameFileHeader, sequence);
constexpr int kReadTries = 3;

std::atomic_ref<std::uint32_t> sequenceWord(std::byte* bytes) noexcept {
    return std::atomic_ref<std::uint32_t>(*reinterpret_cast<std::uint32_t*>(bytes + kSequenceOffset));
}

// The mapping is shared with another process: the sequence word is only touched atomically.
std::uint32_t loadSequence(const std::byte* bytes) noexcept {
    // atomic_ref takes a non-const reference, hence the cast; the word is only loaded here.
    return sequenceWord(const_cast<std::byte*>(bytes)).load(std::memory_order_acquire);
}

bool isZero(const FrameKey& key) noexcept {
    return std::all_of(key.begin(), key.end(), [](std::uint8_t b) { return b == 0; });
}

void storeTick(std::byte* bytes, std::uint64_t tick) noexcept {
    std::memcpy(bytes + offsetof(FrameFileHeader, tick), &tick, sizeof tick);
}

} // namespace

// Size and tick are not looked at, so the key can still be taken from a file that was closed
// black.
std::optional<FrameKey> keptFrameKey(const FrameFileHeader& header) noexcept {
    if (header.magic != kFrameFileMagic || header.version != kFrameFileVersion || isZero(header.key))
        return std::nullopt;
    return header.key;
}

// With a limit of 1000 ms, a tick of 5000 passes at 5999 and fails at 6000. The stride is compared
// in 64 bits, so width * 4 cannot wrap.
bool isAcceptableFrameHeader(const FrameFileHeader& header, const FrameKey& key, std::uint32_t width,
                             std::uint32_t height, std::uint64_t now) noexcept {
    return header.magic == kFrameFileMagic && header.version == kFrameFileVersion && header.key == key &&
           header.width == width && header.height == height && header.stride == std::uint64_t{width} * 4 &&
           header.tick != 0 && header.tick <= now && now - header.tick < kFrameFreshnessMs;
}

FrameFileImage::FrameFileImage(std::span<std::byte> mapping) noexcept
    : m_bytes(mapping.data()) {}

FrameFileHeader FrameFileImage::header() const noexcept {
    FrameFileHeader h;
    std::memcpy(&h, m_bytes, sizeof h);
    return h;
}

void FrameFileImage::initialise(std::uint32_t width, std::uint32_t height, const FrameKey& key) noexcept {
    std::memset(m_bytes, 0, kFrameFileSize);
    auto* h = reinterpret_cast<FrameFileHeader*>(m_bytes);
    h->key = key;
    h->version = kFrameFileVersion;
    // Readers check the magic first: it appears only once the rest of the identity is in place.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    h->magic = kFrameFileMagic;
    h->width = width;
    h->height = height;
    h->stride = width * 4;
}

void FrameFileImage::beginWrite() noexcept {
    // Even to odd: a write is under way. Each beginWrite needs its endWrite, or the parity stays
    // inverted and readers skip a finished frame.
    sequenceWord(m_bytes).fetch_add(1);
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

void FrameFileImage::endWrite() noexcept {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    sequenceWord(m_bytes).fetch_add(1);
}

void FrameFileImage::writeFrame(std::span<const std::byte> pixels, std::uint64_t tick) noexcept {
    beginWrite();
    // A picture shorter than the capacity leaves the bytes behind it as they were.
    std::memcpy(m_bytes + kFrameFileHeaderSize, pixels.data(),
                std::min(pixels.size(), kFrameFilePixelCapacity));
    storeTick(m_bytes, tick);
    endWrite();
}

void FrameFileImage::writeClosingBlack() noexcept {
    beginWrite();
    // Tick 0 alone makes readers refuse the file; clearing the full capacity also removes the last
    // picture from it.
    storeTick(m_bytes, 0);
    std::memset(m_bytes + kFrameFileHeaderSize, 0, kFrameFilePixelCapacity);
    endWrite();
}

FrameFileRead readFrameFile(std::span<const std::byte> mapping, const FrameKey& key, std::uint32_t width,
                            std::uint32_t height, std::uint64_t now, std::span<std::byte> pixels) noexcept {
    const std::size_t frameBytes = std::size_t{width} * height * 4;
    if (mapping.size() < kFrameFileHeaderSize + frameBytes || pixels.size() < frameBytes ||
        frameBytes > kFrameFilePixelCapacity)
        return FrameFileRead::Rejected;
    const std::byte* bytes = mapping.data();
    for (int attempt = 0; attempt < kReadTries; ++attempt) {
        const std::uint32_t before = loadSequence(bytes);
        // An odd value uses up one of the three tries at once, without waiting for the writer.
        if (before % 2 != 0)
            continue;
        std::atomic_thread_fence(std::memory_order_seq_cst);
        FrameFileHeader header;
        std::memcpy(&header, bytes, sizeof header);
        const bool accepted = isAcceptableFrameHeader(header, key, width, height, now);
        // The copy lands in the caller's buffer before the sequence is checked again, so the
        // buffer counts only when the result is Accepted.
        if (accepted)
            std::memcpy(pixels.data(), bytes + kFrameFileHeaderSize, frameBytes);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        // If 8 was read before and 10 after, a whole write overlapped the copy. A refused header
        // is checked too, so a half-written one is not reported as Rejected.
        if (loadSequence(bytes) != before)
            continue;
        return accepted ? FrameFileRead::Accepted : FrameFileRead::Rejected;
    }
    return FrameFileRead::Torn;
}

} // namespace zolte
