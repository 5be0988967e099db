/*
 * Numbers the media types the pin can produce and judges the types proposed to it.
 * DecideOfferedSizes picks the frame sizes, and the other functions that take a size list must be
 * given the same one, since an index only has meaning against it. DescribeVideoType turns an index
 * into a complete type, and CurrentTypeIndex maps a type back to its index. TypeIndexAtPosition
 * then reorders the indexes for enumeration. No state is kept here, so every result depends on the
 * arguments and the constant tables alone.
 */
#include "pixels/video_formats.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace zolte::dshow {
namespace {

struct Variant {
    VideoSubtype subtype;
    std::uint16_t bitCount;
    std::uint32_t compression;
    bool topDown;
};

// The order is part of the index arithmetic: CurrentTypeIndex computes 1 + (32 bits ? 1 : 0) +
// (top-down ? 2 : 0) for the RGB rows, so moving a row here means changing that formula too.
constexpr Variant kVariants[kVariantCount] = {
    {VideoSubtype::Nv12, 12, kNv12FourCc, false}, {VideoSubtype::Rgb24, 24, kBiRgb, false},
    {VideoSubtype::Rgb32, 32, kBiRgb, false},     {VideoSubtype::Rgb24, 24, kBiRgb, true},
    {VideoSubtype::Rgb32, 32, kBiRgb, true},
};

// An all-zero rectangle counts as the whole picture, as does one that spells out the full size;
// cropping and offsets are refused.
bool rectAccepted(const VideoRect& r, std::int32_t width, std::int32_t height) {
    if (r.left != 0 || r.top != 0)
        return false;
    return (r.right == 0 && r.bottom == 0) || (r.right == width && r.bottom == height);
}

// Clamps instead of wrapping negative: at 240 bits per image byte, an image of 8,947,849 bytes or
// more reports 2,147,483,647.
std::int32_t saturatedBits(std::uint64_t bits) {
    constexpr auto limit = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(bits > limit ? limit : bits);
}

} // namespace

bool IsFourByThree(std::int32_t width, std::int32_t height) {
    const std::int64_t longSide = std::max(width, height);
    const std::int64_t shortSide = std::min(width, height);
    // Cross-multiplied to stay in integers. With a short side of 720 the limit is 5760, so long
    // sides from 941 to 979 pass, while 1280 gives 960 x 100 = 96000 and fails.
    return std::llabs(3 * longSide - 4 * shortSide) * 100 <= 8 * shortSide;
}

std::vector<FrameSize> DecideOfferedSizes(std::optional<FrameSize> seenFrame) {
    // A seen size with a zero or negative side is treated as no size at all.
    if (seenFrame && seenFrame->width > 0 && seenFrame->height > 0) {
        // A square frame counts as landscape and, not being 4:3, gets 1280 x 720.
        const bool landscape = seenFrame->height <= seenFrame->width;
        if (IsFourByThree(seenFrame->width, seenFrame->height))
            return {landscape ? FrameSize{960, 720} : FrameSize{720, 960}};
        return {landscape ? FrameSize{1280, 720} : FrameSize{720, 1280}};
    }
    std::vector<FrameSize> sizes;
    for (const FrameSize& size : kOfferableSizes)
        if (!IsFourByThree(size.width, size.height))
            sizes.push_back(size);
    return sizes;
}

std::uint64_t BitmapRowBytes(std::uint32_t bitCount, std::int64_t width) {
    const auto bits = static_cast<std::uint64_t>(bitCount) * static_cast<std::uint64_t>(std::llabs(width));
    // Rounds up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, 16 bytes.
    return (bits + 31) / 32 * 4;
}

int VideoTypeCount(std::span<const FrameSize> sizes) {
    return kVariantCount * static_cast<int>(sizes.size());
}

std::optional<VideoTypeFields> DescribeVideoType(int index, std::span<const FrameSize> sizes) {
    // An empty size list gives a count of 0, so this also keeps the modulo and division by n below
    // from dividing by zero.
    if (index < 0 || index >= VideoTypeCount(sizes))
        return std::nullopt;
    const int n = static_cast<int>(sizes.size());
    // Sizes vary fastest. With two sizes, index 9 is size 9 % 2 = 1 in variant 9 / 2 = 4, top-down
    // RGB32.
    const FrameSize size = sizes[static_cast<std::size_t>(index % n)];
    const Variant& variant = kVariants[index / n];

    const std::uint64_t imageSize =
        variant.subtype == VideoSubtype::Nv12
            ? std::uint64_t(size.width) * std::uint64_t(size.height) * 3 / 2
            : std::uint64_t(size.height) * BitmapRowBytes(variant.bitCount, size.width);
    // 8 bits x 30 frames a second: an NV12 image of 1280 x 720 has 1,382,400 bytes, hence
    // 331,776,000 bits per second.
    const std::uint64_t bitRate = imageSize * 240;

    VideoTypeFields t;
    t.majorVideo = true;
    t.formatVideoInfo = true;
    t.hasFormat = true;
    t.formatSize = kVideoInfoHeaderSize;
    t.subtype = variant.subtype;
    t.fixedSizeSamples = true;
    t.temporalCompression = false;
    t.sampleSize = static_cast<std::uint32_t>(imageSize);
    t.source = t.target = VideoRect{0, 0, size.width, size.height};
    t.bitRate = bitRate > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(bitRate);
    t.avgTimePerFrame = kFrameInterval;
    t.biSize = kBitmapInfoHeaderSize;
    t.biWidth = size.width;
    // A negative height marks rows stored top first, the bitmap header convention; code that needs
    // the row count has to take the absolute value.
    t.biHeight = variant.topDown ? -size.height : size.height;
    t.biPlanes = 1;
    t.biBitCount = variant.bitCount;
    t.biCompression = variant.compression;
    t.biSizeImage = static_cast<std::uint32_t>(imageSize);
    t.biClrUsed = 0;
    return t;
}

bool IsAcceptableVideoType(const VideoTypeFields& t, std::span<const FrameSize> sizes) {
    if (!t.majorVideo || !t.formatVideoInfo || !t.hasFormat || t.formatSize < kVideoInfoHeaderSize ||
        sizes.empty())
        return false;

    // Serves only as a found flag. Either sign of the height matches here; the NV12 branch below
    // narrows it to positive.
    const FrameSize* offered = nullptr;
    for (const FrameSize& size : sizes)
        if (size.width == t.biWidth && (t.biHeight == size.height || t.biHeight == -size.height))
            offered = &size;
    if (!offered)
        return false;
    if (t.biSize != kBitmapInfoHeaderSize || t.biPlanes != 1 || t.biClrUsed != 0)
        return false;

    const std::int64_t width = t.biWidth;
    const std::int64_t height = std::llabs(t.biHeight);
    std::uint64_t expected = 0;
    if (t.subtype == VideoSubtype::Nv12) {
        if (t.biHeight <= 0 || width % 2 != 0 || height % 2 != 0 || t.biBitCount != 12 ||
            t.biCompression != kNv12FourCc)
            return false;
        // Both sides equal an offered size by now, so the product stays small and the casts to 32
        // bits below lose nothing.
        expected = static_cast<std::uint64_t>(width * height * 3 / 2);
    } else {
        if (t.biCompression != kBiRgb)
            return false;
        // Bit count and subtype must agree, so a 32-bit header under an RGB24 subtype is refused.
        const bool rgb24 = t.biBitCount == 24 && t.subtype == VideoSubtype::Rgb24;
        const bool rgb32 = t.biBitCount == 32 && t.subtype == VideoSubtype::Rgb32;
        if (!rgb24 && !rgb32)
            return false;
        expected = static_cast<std::uint64_t>(height) * BitmapRowBytes(t.biBitCount, width);
    }
    if (t.biSizeImage != expected || !t.fixedSizeSamples || t.sampleSize != expected)
        return false;
    // Accepts 30 down to 15 frames a second, both ends included.
    if (t.avgTimePerFrame < kFrameInterval || t.avgTimePerFrame > kMaxFrameInterval)
        return false;
    const auto w32 = static_cast<std::int32_t>(width);
    const auto h32 = static_cast<std::int32_t>(height);
    return rectAccepted(t.source, w32, h32) && rectAccepted(t.target, w32, h32);
}

int CurrentTypeIndex(const VideoTypeFields& t, std::span<const FrameSize> sizes) {
    if (!t.hasFormat || sizes.empty())
        return 0;
    int sizeIndex = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].width == t.biWidth &&
            sizes[i].height == static_cast<std::int32_t>(std::llabs(t.biHeight))) {
            sizeIndex = static_cast<int>(i);
            break;
        }
    int variant = 0;
    // Inverse of index / n in DescribeVideoType: top-down RGB24 gives 1 + 0 + 2 = 3, its row in
    // kVariants.
    if (t.subtype != VideoSubtype::Nv12)
        variant = 1 + (t.biBitCount == 32 ? 1 : 0) + (t.biHeight < 0 ? 2 : 0);
    return sizeIndex + static_cast<int>(sizes.size()) * variant;
}

int TypeIndexAtPosition(int position, int currentIndex) {
    if (position == 0)
        return kListCurrentType;
    // Position 0 already lists the current type, so its own place goes to type 0 and nothing is
    // listed twice. With currentIndex 3, positions 0 to 4 list the current type, 1, 2, 0, 4.
    return position == currentIndex ? 0 : position;
}

StreamCapsFigures DescribeStreamCaps(const VideoTypeFields& t) {
    StreamCapsFigures caps;
    caps.width = t.biWidth;
    caps.height = static_cast<std::int32_t>(std::llabs(t.biHeight));
    // 120 is 8 bits x 15 frames and 240 below is 8 x 30, the two ends of the accepted frame
    // intervals. The product is taken in 64 bits before clamping.
    caps.minBitsPerSecond = saturatedBits(std::uint64_t{t.biSizeImage} * 120);
    caps.maxBitsPerSecond = saturatedBits(std::uint64_t{t.biSizeImage} * 240);
    return caps;
}

} // namespace zolte::dshow
