#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The pin's formats in portable terms: which frame sizes it offers, the media types it enumerates and
// the rules a proposed type must pass. The Windows side only copies these fields in and out of
// AM_MEDIA_TYPE / VIDEOINFOHEADER.
namespace zolte::dshow {

inline constexpr std::int64_t kFrameInterval = 333333;    // 100 ns units: 30 frames a second
inline constexpr std::int64_t kMaxFrameInterval = 666667; // 15 frames a second
inline constexpr std::uint32_t kVideoInfoHeaderSize = 88;
inline constexpr std::uint32_t kBitmapInfoHeaderSize = 40;
inline constexpr std::uint32_t kNv12FourCc = 0x3231564E;
inline constexpr std::uint32_t kBiRgb = 0;
inline constexpr int kVariantCount = 5;

struct FrameSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend constexpr bool operator==(const FrameSize&, const FrameSize&) = default;
};

enum class VideoSubtype { Nv12, Rgb24, Rgb32, Other };

struct VideoRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend constexpr bool operator==(const VideoRect&, const VideoRect&) = default;
};

// The parts of a media type and its VIDEOINFOHEADER that the pin builds and checks.
struct VideoTypeFields {
    bool majorVideo = false;
    bool formatVideoInfo = false;
    bool hasFormat = false;
    std::uint32_t formatSize = 0;
    VideoSubtype subtype = VideoSubtype::Other;
    bool fixedSizeSamples = false;
    bool temporalCompression = false;
    std::uint32_t sampleSize = 0;
    VideoRect source;
    VideoRect target;
    std::uint32_t bitRate = 0;
    std::int64_t avgTimePerFrame = 0;
    std::uint32_t biSize = 0;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 0;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::uint32_t biClrUsed = 0;
    friend bool operator==(const VideoTypeFields&, const VideoTypeFields&) = default;
};

// The orientation sizes in the order the pin considers them.
inline constexpr FrameSize kOfferableSizes[] = {{1280, 720}, {720, 1280}, {960, 720}, {720, 960}};

// True when w:h is 4:3 in either orientation, within 8 percent of the short side.
[[nodiscard]] bool IsFourByThree(std::int32_t width, std::int32_t height);

// One size matching the client's frames when a header was seen; the two 16:9 sizes otherwise.
[[nodiscard]] std::vector<FrameSize> DecideOfferedSizes(std::optional<FrameSize> seenFrame);

// Bytes per row of an uncompressed bitmap: rows padded to 32 bits.
[[nodiscard]] std::uint64_t BitmapRowBytes(std::uint32_t bitCount, std::int64_t width);

// Number of media types: five variants per offered size.
[[nodiscard]] int VideoTypeCount(std::span<const FrameSize> sizes);

// The media type at `index` (size index = index mod n, variant = index div n); nullopt out of range.
[[nodiscard]] std::optional<VideoTypeFields> DescribeVideoType(int index, std::span<const FrameSize> sizes);

// The pin's acceptance rules for a proposed type.
[[nodiscard]] bool IsAcceptableVideoType(const VideoTypeFields& type, std::span<const FrameSize> sizes);

// Index of `type` in the enumeration (0 when it has no format block or matches no offered size).
[[nodiscard]] int CurrentTypeIndex(const VideoTypeFields& type, std::span<const FrameSize> sizes);

// Which type an enumeration position lists: the current type first, type 0 in the current type's place.
// Returns kListCurrentType for the position that copies the current type.
inline constexpr int kListCurrentType = -1;
[[nodiscard]] int TypeIndexAtPosition(int position, int currentIndex);

// Figures of a capabilities record derived from a type.
struct StreamCapsFigures {
    std::int32_t width = 0;
    std::int32_t height = 0; // always positive
    std::int32_t minBitsPerSecond = 0;
    std::int32_t maxBitsPerSecond = 0;
};
[[nodiscard]] StreamCapsFigures DescribeStreamCaps(const VideoTypeFields& type);

} // namespace zolte::dshow
