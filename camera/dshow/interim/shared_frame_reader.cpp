/*
 * Reads frames from a named shared memory region, using the sequence number at byte 8 to detect a
 * concurrent write without a lock. Poll maps the region on first need and copies the pixels into
 * the back buffer. It swaps that buffer to the front only when the sequence stayed even and
 * unchanged and the frame is valid and fresh.
 */
#include <windows.h>

#include <atomic>
#include <cstring>
#include <new>
#include <utility>
#include <zolte/camera_contract.h>
#include <zolte/shared_frame_reader.h>

namespace zolte {
namespace {

std::byte* allocateFrame() {
    auto* p = static_cast<std::byte*>(::operator new(kSharedFramePixelCapacity, std::align_val_t{32}));
    std::memset(p, 0, kSharedFramePixelCapacity);
    return p;
}

void freeFrame(std::byte*& p) {
    if (p)
        ::operator delete(p, std::align_val_t{32});
    p = nullptr;
}

} // namespace

SharedFrameReader::SharedFrameReader()
    : m_back(allocateFrame()) {
    // A constructor that throws gets no destructor call, so the first buffer must be freed here.
    try {
        m_front = allocateFrame();
    } catch (...) {
        freeFrame(m_back);
        throw;
    }
}

SharedFrameReader::~SharedFrameReader() { Close(); }

bool SharedFrameReader::Poll() {
    if (!m_view) {
        if (!m_mapping)
            m_mapping = ::OpenFileMappingW(FILE_MAP_READ, FALSE, kSharedFrameRegionNameW.data());
        if (m_mapping) {
            m_view = static_cast<const std::byte*>(
                ::MapViewOfFile(m_mapping, FILE_MAP_READ, 0, 0, kSharedFrameRegionSize));
            if (!m_view) {
                ::CloseHandle(m_mapping);
                // With the handle cleared, the next Poll opens the region by name again.
                m_mapping = nullptr;
            }
        }
        if (!m_view)
            return false;
    }
    const auto* sequence = reinterpret_cast<const volatile std::uint32_t*>(m_view + 8);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::uint32_t s1 = *sequence;
        if (s1 & 1) {
            ::SwitchToThread();
            continue;
        }
        std::atomic_thread_fence(std::memory_order_seq_cst);
        SharedFrameHeader h;
        // The checks and the copy size use this local header, so the payload length that was
        // validated is the one copied.
        std::memcpy(&h, m_view, sizeof h);
        const bool valid = h.magic == kSharedFrameMagic && h.version == kSharedFrameVersion &&
                           isValidFrameGeometry(h.width, h.height, h.stride, h.payload);
        if (valid)
            std::memcpy(m_back, m_view + kSharedFrameHeaderSize, h.payload);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        const std::uint32_t s2 = *sequence;
        // A sequence of 6 before and 8 after means a write overlapped the copy; the torn pixels
        // stay in the back buffer and the read is retried.
        if (s2 != s1 || (s2 & 1))
            continue;
        const std::uint64_t now = ::GetTickCount64();
        if (valid) {
            m_width = h.width;
            m_height = h.height;
            m_stride = h.stride;
            m_payloadSize = h.payload;
            m_seen = true;
            if (h.tick != 0 && h.tick <= now && now - h.tick < kFrameFreshnessMs) {
                m_frameTick = h.tick;
                std::swap(m_back, m_front);
                return true;
            }
        }
        // Clearing the tick keeps the fallback after the loop from reporting the older front frame
        // as live.
        m_frameTick = 0;
        return false;
    }
    // All three attempts met a write, so the last accepted frame still counts while it is fresh.
    const std::uint64_t now = ::GetTickCount64();
    return m_frameTick != 0 && m_frameTick <= now && now - m_frameTick < kFrameFreshnessMs;
}

void SharedFrameReader::Close() noexcept {
    if (m_view)
        ::UnmapViewOfFile(m_view);
    m_view = nullptr;
    if (m_mapping)
        ::CloseHandle(m_mapping);
    m_mapping = nullptr;
    // Only the constructor allocates these buffers, so Poll must not follow Close.
    freeFrame(m_back);
    freeFrame(m_front);
}

} // namespace zolte
