#pragma once

// Interim stand-in for the system-camera frame reader (same interface), used only until that library is
// part of the tree; CMake picks the real one whenever the target Zolte::frame_reader exists.

#include <cstddef>
#include <cstdint>

namespace zolte {

class SharedFrameReader {
public:
    SharedFrameReader();
    ~SharedFrameReader();
    SharedFrameReader(const SharedFrameReader&) = delete;
    SharedFrameReader& operator=(const SharedFrameReader&) = delete;

    [[nodiscard]] bool Poll();
    void Close() noexcept;

    [[nodiscard]] const std::byte* frontBuffer() const noexcept { return m_front; }
    [[nodiscard]] std::uint32_t width() const noexcept { return m_width; }
    [[nodiscard]] std::uint32_t height() const noexcept { return m_height; }
    [[nodiscard]] std::uint32_t stride() const noexcept { return m_stride; }
    [[nodiscard]] std::uint32_t payloadSize() const noexcept { return m_payloadSize; }
    [[nodiscard]] bool seen() const noexcept { return m_seen; }

private:
    void* m_mapping = nullptr;
    const std::byte* m_view = nullptr;
    std::byte* m_back = nullptr;
    std::byte* m_front = nullptr;
    std::uint64_t m_frameTick = 0;
    std::uint32_t m_width = 1280;
    std::uint32_t m_height = 720;
    std::uint32_t m_stride = 1280 * 4;
    std::uint32_t m_payloadSize = 1280 * 720 * 4;
    bool m_seen = false;
};

} // namespace zolte
