#pragma once

// The contract between the bridge's frame writer, the helper programs and the virtual camera sources:
// orientations, the shared frame region, the frame files and the COM identities. Every side includes
// this one header, so a layout can only change in one place.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zolte {

// A GUID as plain data, usable on every platform; `as<GUID>()` turns it into the Windows type.
struct Guid {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::array<std::uint8_t, 8> data4;

    friend constexpr bool operator==(const Guid&, const Guid&) = default;

    template <class WinGuid> [[nodiscard]] constexpr WinGuid as() const {
        WinGuid g{};
        g.Data1 = data1;
        g.Data2 = data2;
        g.Data3 = data3;
        for (std::size_t i = 0; i < data4.size(); ++i)
            g.Data4[i] = data4[i];
        return g;
    }
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case, as the registry writes class ids.
[[nodiscard]] inline std::string toRegistryString(const Guid& g) {
    constexpr char digits[] = "0123456789ABCDEF";
    std::string s = "{";
    auto hex = [&](std::uint64_t v, int nibbles) {
        for (int i = nibbles - 1; i >= 0; --i)
            s += digits[(v >> (i * 4)) & 0xF];
    };
    hex(g.data1, 8);
    s += '-';
    hex(g.data2, 4);
    s += '-';
    hex(g.data3, 4);
    s += '-';
    hex(g.data4[0], 2);
    hex(g.data4[1], 2);
    s += '-';
    for (std::size_t i = 2; i < 8; ++i)
        hex(g.data4[i], 2);
    s += '}';
    return s;
}

// ---- Orientations ------------------------------------------------------------------------------

enum class CameraOrientation : int { Landscape = 0, Portrait = 1, Landscape43 = 2, Portrait34 = 3 };

struct OrientationInfo {
    CameraOrientation value;
    std::string_view keyword; // travels on helper command lines and names the frame file
    std::uint32_t width;
    std::uint32_t height;
    Guid mfSourceClassId; // the Media Foundation source built for this size
    std::uint16_t usbProductId;

    [[nodiscard]] constexpr std::uint32_t stride() const { return width * 4; }
    [[nodiscard]] constexpr std::uint32_t payloadSize() const { return width * height * 4; }
};

inline constexpr std::uint16_t kUsbVendorId = 0x1234;

inline constexpr Guid kMfPortraitClassId{
    0xD6F0C195, 0x58F4, 0x49B9, {0x9D, 0x38, 0x3B, 0x0B, 0x81, 0x79, 0xB2, 0xA1}};
inline constexpr Guid kMfLandscapeClassId{
    0xD6F0C195, 0x58F4, 0x49B9, {0x9D, 0x38, 0x3B, 0x0B, 0x81, 0x79, 0xB2, 0xA2}};
inline constexpr Guid kMfPortrait34ClassId{
    0xD6F0C195, 0x58F4, 0x49B9, {0x9D, 0x38, 0x3B, 0x0B, 0x81, 0x79, 0xB2, 0xA3}};
inline constexpr Guid kMfLandscape43ClassId{
    0xD6F0C195, 0x58F4, 0x49B9, {0x9D, 0x38, 0x3B, 0x0B, 0x81, 0x79, 0xB2, 0xA4}};

inline constexpr std::array<OrientationInfo, 4> kOrientations{{
    {CameraOrientation::Landscape, "landscape", 1280, 720, kMfLandscapeClassId, 0x5683},
    {CameraOrientation::Portrait, "portrait", 720, 1280, kMfPortraitClassId, 0x5682},
    {CameraOrientation::Landscape43, "landscape43", 960, 720, kMfLandscape43ClassId, 0x5684},
    {CameraOrientation::Portrait34, "portrait34", 720, 960, kMfPortrait34ClassId, 0x5685},
}};

// Any value outside the table means landscape.
[[nodiscard]] constexpr const OrientationInfo& orientationInfo(int value) {
    return (value >= 1 && value <= 3) ? kOrientations[static_cast<std::size_t>(value)] : kOrientations[0];
}
[[nodiscard]] constexpr const OrientationInfo& orientationInfo(CameraOrientation o) {
    return orientationInfo(static_cast<int>(o));
}
// Keywords compare exactly: no case folding, no trimming.
[[nodiscard]] constexpr std::optional<CameraOrientation> orientationFromKeyword(std::string_view keyword) {
    for (const auto& info : kOrientations)
        if (info.keyword == keyword)
            return info.value;
    return std::nullopt;
}

// ---- The emulated USB camera's USB/IP endpoint -------------------------------------------------------

inline constexpr std::string_view kSystemCameraAddress = "127.0.0.1";
inline constexpr std::uint16_t kSystemCameraPort = 3247;
inline constexpr std::string_view kSystemCameraBusId = "1-1";

// ---- Shared frame region (written by the bridge, read by every camera path) ---------------------------

inline constexpr std::string_view kSharedFrameRegionName = "Local\\ZolteCamera_v13_Frames";
inline constexpr std::string_view kSharedFrameWriterMutexName = "Local\\ZolteCamera_v13_Writer";
inline constexpr std::wstring_view kSharedFrameRegionNameW = L"Local\\ZolteCamera_v13_Frames";
inline constexpr std::wstring_view kSharedFrameWriterMutexNameW = L"Local\\ZolteCamera_v13_Writer";

inline constexpr std::uint32_t kSharedFrameMagic = 0x5A4C433C; // bytes 3C 43 4C 5A: "ZLC<" from the high byte
inline constexpr std::uint32_t kSharedFrameVersion = 13;
inline constexpr std::uint32_t kSharedFrameMinSide = 16;
inline constexpr std::uint32_t kSharedFrameMaxSide = 4096;
inline constexpr std::size_t kSharedFramePixelCapacity = 3840u * 2160u * 4u; // 33,177,600
inline constexpr std::size_t kSharedFrameHeaderSize = 40;
inline constexpr std::size_t kSharedFrameRegionSize = 33'177'664; // header + capacity + 24 spare bytes

// Little-endian, packed by construction (natural alignment leaves no holes).
struct SharedFrameHeader {
    std::uint32_t magic;
    std::uint32_t version;
    std::uint32_t sequence; // odd while the writer is inside a write
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t stride;  // width * 4
    std::uint32_t payload; // width * height * 4
    std::uint32_t reserved;
    std::uint64_t tick; // ms since boot when the frame was received; 0 marks black
};
static_assert(sizeof(SharedFrameHeader) == kSharedFrameHeaderSize);
static_assert(offsetof(SharedFrameHeader, magic) == 0);
static_assert(offsetof(SharedFrameHeader, version) == 4);
static_assert(offsetof(SharedFrameHeader, sequence) == 8);
static_assert(offsetof(SharedFrameHeader, width) == 12);
static_assert(offsetof(SharedFrameHeader, height) == 16);
static_assert(offsetof(SharedFrameHeader, stride) == 20);
static_assert(offsetof(SharedFrameHeader, payload) == 24);
static_assert(offsetof(SharedFrameHeader, reserved) == 28);
static_assert(offsetof(SharedFrameHeader, tick) == 32);
static_assert(kSharedFrameHeaderSize + kSharedFramePixelCapacity + 24 == kSharedFrameRegionSize);

// The geometry rule both writer and readers apply: sides 16..4096 and even, the picture within the
// capacity, stride and payload exactly what the size implies.
[[nodiscard]] constexpr bool isValidFrameGeometry(std::uint32_t width, std::uint32_t height,
                                                  std::uint32_t stride, std::uint32_t payload) {
    const auto sideOk = [](std::uint32_t v) {
        return v >= kSharedFrameMinSide && v <= kSharedFrameMaxSide && v % 2 == 0;
    };
    if (!sideOk(width) || !sideOk(height))
        return false;
    const std::uint64_t bytes = std::uint64_t{width} * height * 4;
    return bytes <= kSharedFramePixelCapacity && stride == std::uint64_t{width} * 4 && payload == bytes;
}

// ---- Freshness: how old a frame may be and still be shown -------------------------------------------

inline constexpr std::uint64_t kFrameFreshnessMs = 1000;

// Every reader (camera paths, frame hub, the writer's own "fresh" report): a frame is present while it is
// strictly younger than the limit. Tick 0 marks black, and a tick ahead of the reader's clock is refused,
// so a frame can never look young by wrapping around.
[[nodiscard]] constexpr bool isFreshFrameTick(std::uint64_t tick, std::uint64_t now) noexcept {
    return tick != 0 && tick <= now && now - tick < kFrameFreshnessMs;
}

// The writer keeps a frame up to and including the limit: it still publishes (or copies out) a frame
// exactly 1000 ms old and blackens its output only once more time has passed. Readers judge the tick
// themselves and already count a frame of exactly that age as absent, so the writer's inclusive bound
// cannot show anyone an old picture.
[[nodiscard]] constexpr bool isWithinWriterFreshness(std::uint64_t ageMs) noexcept {
    return ageMs <= kFrameFreshnessMs;
}

// The most of a frame's area that filling an output of another aspect may cut away; beyond it the
// output is black.
inline constexpr double kCoverCropLimitPercent = 5.0;

// ---- Media Foundation frame files (written by the frame hub, read by the MF sources) ------------------

inline constexpr std::wstring_view kFrameFileFolder = L"ZolteSystemCamera";
inline constexpr std::wstring_view kFrameFileExtension = L".frame";
inline constexpr std::uint32_t kFrameFileMagic = 0x5A535031; // "ZSP1"
inline constexpr std::uint32_t kFrameFileVersion = 2;
inline constexpr std::size_t kFrameFileHeaderSize = 48;
inline constexpr std::size_t kFrameFilePixelCapacity = 1280u * 720u * 4u; // 3,686,400
inline constexpr std::size_t kFrameFileSize = 3'686'464; // header + capacity + 16 spare bytes
inline constexpr std::size_t kFrameKeySize = 16;

struct FrameFileHeader {
    std::uint32_t magic;
    std::uint32_t version;
    std::uint32_t sequence; // odd while writing, +2 per write
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t stride;
    std::uint64_t tick; // GetTickCount64 of a live frame; 0 for black
    std::array<std::uint8_t, kFrameKeySize> key;
};
static_assert(sizeof(FrameFileHeader) == kFrameFileHeaderSize);
static_assert(offsetof(FrameFileHeader, magic) == 0);
static_assert(offsetof(FrameFileHeader, version) == 4);
static_assert(offsetof(FrameFileHeader, sequence) == 8);
static_assert(offsetof(FrameFileHeader, width) == 12);
static_assert(offsetof(FrameFileHeader, height) == 16);
static_assert(offsetof(FrameFileHeader, stride) == 20);
static_assert(offsetof(FrameFileHeader, tick) == 24);
static_assert(offsetof(FrameFileHeader, key) == 32);
static_assert(kFrameFileHeaderSize + kFrameFilePixelCapacity + 16 == kFrameFileSize);

// Custom attributes on the virtual camera: the frame file's path (wide string) and its 16-byte key (blob).
inline constexpr Guid FRAME_FILE_PATH_ATTRIBUTE{
    0xC98EE29A, 0x7537, 0x4AE2, {0xB8, 0xD4, 0x7E, 0x10, 0x02, 0x31, 0x11, 0x52}};
inline constexpr Guid FRAME_KEY_ATTRIBUTE{
    0xC98EE29B, 0x7537, 0x4AE2, {0xB8, 0xD4, 0x7E, 0x10, 0x02, 0x31, 0x11, 0x52}};

inline constexpr std::wstring_view kVirtualCameraFriendlyName = L"Zolte Camera win11\u7248";

// ---- DirectShow filter ---------------------------------------------------------------------------------

inline constexpr std::wstring_view kDirectShowFilterName = L"Zolte Camera";
inline constexpr Guid kDirectShowClassIdX64{
    0x68B29F01, 0x4E19, 0x48D4, {0xA2, 0x78, 0x77, 0xC9, 0x13, 0xB5, 0x0C, 0x10}};
inline constexpr Guid kDirectShowClassIdX86{
    0x68B29F01, 0x4E19, 0x48D4, {0xA2, 0x78, 0x77, 0xC9, 0x13, 0xB5, 0x0C, 0x20}};

} // namespace zolte
