#pragma once

// The Media Foundation frame file: one per orientation in the user's local application-data folder, a
// 48-byte FrameFileHeader followed by one BGRA frame, written by the frame hub and read by the virtual
// camera's media source. This header holds the protocol both sides follow; the parts that are pure
// composition or pure memory work build everywhere, the file and security parts on Windows only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <zolte/camera_contract.h>

namespace zolte {

using FrameKey = std::array<std::uint8_t, kFrameKeySize>;

// The longest LOCALAPPDATA value a path is built from (the environment's own limit).
inline constexpr std::size_t kLocalAppDataMaxChars = 32767;

// "<localAppData>\ZolteSystemCamera"; empty when localAppData is empty or longer than the limit.
[[nodiscard]] std::wstring composeFrameFileFolder(std::wstring_view localAppData);
// "<folder>\<keyword>.frame" for an orientation index (outside 0..3 means landscape); empty as above.
[[nodiscard]] std::wstring composeFrameFilePath(std::wstring_view localAppData, int orientation);

// The frame file's security descriptor string: a protected DACL granting all to Local System, read to
// Local Service, all to the writing user and, when that account is known, read to the Frame Server.
[[nodiscard]] std::wstring composeFrameFileSddl(std::wstring_view userSid,
                                                std::optional<std::wstring_view> frameServerSid);

// The key a restarting writer keeps: present when the header is ours (magic and version) and the key is
// not all zero.
[[nodiscard]] std::optional<FrameKey> keptFrameKey(const FrameFileHeader& header) noexcept;

// A reader's acceptance rule for a stable header: ours, with the reader's key and size, and a live
// frame younger than 1000 ms at `now`. FrameFileSnapshot (zolte/frame_file_snapshot.h) applies it.
[[nodiscard]] bool isAcceptableFrameHeader(const FrameFileHeader& header, const FrameKey& key,
                                           std::uint32_t width, std::uint32_t height,
                                           std::uint64_t now) noexcept;

// The writer's protocol over a writable mapping of the whole file (kFrameFileSize bytes).
class FrameFileImage {
public:
    explicit FrameFileImage(std::span<std::byte> mapping) noexcept;

    // The header found in the mapping before initialise() (to keep its key).
    [[nodiscard]] FrameFileHeader header() const noexcept;
    // Zeroes the whole file, then writes key, version, magic and the orientation's geometry.
    void initialise(std::uint32_t width, std::uint32_t height, const FrameKey& key) noexcept;
    // One frame of width x height x 4 BGRA bytes; tick is GetTickCount64 for a live frame, 0 for black.
    void writeFrame(std::span<const std::byte> pixels, std::uint64_t tick) noexcept;
    // The writer's last act: tick 0 and the whole pixel capacity zeroed, inside one write.
    void writeClosingBlack() noexcept;

private:
    void beginWrite() noexcept;
    void endWrite() noexcept;

    std::byte* m_bytes;
};

} // namespace zolte

#ifdef _WIN32
#include <zolte/frame_file_win32.h>
#endif
