/*
 * Checks the rules that turn a client's frame size into the list of video types on offer, and the
 * checks made on a type that comes back. DecideOfferedSizes gives the sizes, DescribeVideoType
 * turns an index and those sizes into header fields, and IsAcceptableVideoType and
 * CurrentTypeIndex go the other way. An index has meaning only together with its size list, so the
 * same list must go to each of these calls. The rest covers the list order once a type is set, the
 * stream capabilities and row padding.
 */
#include "pixels/video_formats.h"

#include <functional>
#include <gtest/gtest.h>

namespace zolte::dshow {
namespace {

// The order counts: landscape is size 0 and portrait size 1 in the type indices below.
const std::vector<FrameSize> kTwoSizes = {{1280, 720}, {720, 1280}};

TEST(OfferedSizesTest, FollowTheClientsFrames) {
    struct Case {
        const char* name;
        std::optional<FrameSize> seen;
        std::vector<FrameSize> expected;
    };
    // Shape and orientation decide, not resolution: 1440 x 1080 and 960 x 720 both give 960 x 720.
    // At height 720 exact 4:3 is 960 wide; 976 is 16 off and still counts, 980 is 20 off and falls
    // back to 16:9.
    const Case cases[] = {
        {"no region: the two 16:9 sizes", std::nullopt, kTwoSizes},
        {"1920 x 1080", FrameSize{1920, 1080}, {{1280, 720}}},
        {"1280 x 720", FrameSize{1280, 720}, {{1280, 720}}},
        {"720 x 1280", FrameSize{720, 1280}, {{720, 1280}}},
        {"1440 x 1080 is 4:3", FrameSize{1440, 1080}, {{960, 720}}},
        {"960 x 720", FrameSize{960, 720}, {{960, 720}}},
        {"1080 x 1440 is 3:4", FrameSize{1080, 1440}, {{720, 960}}},
        {"square counts as landscape 16:9", FrameSize{1080, 1080}, {{1280, 720}}},
        {"976 x 720 is within the 4:3 tolerance", FrameSize{976, 720}, {{960, 720}}},
        {"980 x 720 is outside it", FrameSize{980, 720}, {{1280, 720}}},
        {"zero width counts as unseen", FrameSize{0, 720}, kTwoSizes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecideOfferedSizes(c.seen), c.expected);
    }
}

struct TypeRow {
    VideoSubtype subtype;
    std::int32_t width, height;
    std::uint16_t bitCount;
    std::uint32_t compression, sizeImage;
};

TEST(MediaTypeTableTest, VariantMajorOrderWithoutRegion) {
    // The index is variant * number of sizes + size, so with two sizes index 7 is variant 3 (RGB24
    // top-down) in size 1. A positive height means bottom-up RGB rows and a negative one top-down.
    // Image sizes follow from the bits: 1280 * 720 * 12 / 8 = 1382400 for NV12.
    const TypeRow rows[] = {
        {VideoSubtype::Nv12, 1280, 720, 12, kNv12FourCc, 1382400},
        {VideoSubtype::Nv12, 720, 1280, 12, kNv12FourCc, 1382400},
        {VideoSubtype::Rgb24, 1280, 720, 24, 0, 2764800},
        {VideoSubtype::Rgb24, 720, 1280, 24, 0, 2764800},
        {VideoSubtype::Rgb32, 1280, 720, 32, 0, 3686400},
        {VideoSubtype::Rgb32, 720, 1280, 32, 0, 3686400},
        {VideoSubtype::Rgb24, 1280, -720, 24, 0, 2764800},
        {VideoSubtype::Rgb24, 720, -1280, 24, 0, 2764800},
        {VideoSubtype::Rgb32, 1280, -720, 32, 0, 3686400},
        {VideoSubtype::Rgb32, 720, -1280, 32, 0, 3686400},
    };
    ASSERT_EQ(VideoTypeCount(kTwoSizes), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const auto t = DescribeVideoType(i, kTwoSizes);
        ASSERT_TRUE(t);
        const TypeRow& r = rows[i];
        EXPECT_EQ(t->subtype, r.subtype);
        EXPECT_EQ(t->biWidth, r.width);
        EXPECT_EQ(t->biHeight, r.height);
        EXPECT_EQ(t->biBitCount, r.bitCount);
        EXPECT_EQ(t->biCompression, r.compression);
        EXPECT_EQ(t->biSizeImage, r.sizeImage);
        EXPECT_EQ(t->sampleSize, r.sizeImage);
        EXPECT_TRUE(t->fixedSizeSamples);
        EXPECT_FALSE(t->temporalCompression);
        // 240 is 8 bits times 30 frames a second, which matches the interval of 333333 units of
        // 100 ns.
        EXPECT_EQ(t->bitRate, r.sizeImage * 240);
        EXPECT_EQ(t->avgTimePerFrame, 333333);
        EXPECT_EQ(t->biSize, 40u);
        EXPECT_EQ(t->biPlanes, 1);
        // VIDEOINFOHEADER is 88 bytes: 48 of its own fields and the 40-byte bitmap header.
        EXPECT_EQ(t->formatSize, 88u);
        // The rectangles use the absolute height, so a top-down type still has a positive bottom
        // edge.
        const VideoRect full{0, 0, r.width, std::abs(r.height)};
        EXPECT_EQ(t->source, full);
        EXPECT_EQ(t->target, full);
        EXPECT_TRUE(IsAcceptableVideoType(*t, kTwoSizes)) << "every offered type passes the check";
        // Describing a type and looking it up again must lead back to the same index.
        EXPECT_EQ(CurrentTypeIndex(*t, kTwoSizes), i);
    }
    // Valid indices run from 0 to the count less one; without sizes the count is 0, so even index
    // 0 has no type.
    EXPECT_FALSE(DescribeVideoType(-1, kTwoSizes));
    EXPECT_FALSE(DescribeVideoType(10, kTwoSizes));
    EXPECT_FALSE(DescribeVideoType(0, {}));
}

TEST(MediaTypeTableTest, OneSizeGivesFiveTypes) {
    const std::vector<FrameSize> one = {{960, 720}};
    EXPECT_EQ(VideoTypeCount(one), 5);
    // With one size the index is the variant itself: 3 is RGB24 top-down and 4 is RGB32 top-down.
    EXPECT_EQ(DescribeVideoType(4, one)->biHeight, -720);
    EXPECT_EQ(DescribeVideoType(4, one)->biBitCount, 32);
    EXPECT_EQ(DescribeVideoType(3, one)->biSizeImage, 960u * 3 * 720);
}

TEST(MediaTypeCheckTest, RefusesEveryBrokenRule) {
    using Edit = std::function<void(VideoTypeFields&)>;
    // baseIndex picks the offered type to start from: 0 is NV12, 2 is RGB24 bottom-up and 8 is
    // RGB32 top-down, all 1280 wide. The edit then changes it, or leaves it alone in the top-down
    // case.
    struct Case {
        const char* name;
        int baseIndex;
        Edit edit;
        bool accepted;
    };
    // Intervals from 333333 to 666667 pass, about 30 down to 15 frames a second. A format block
    // may be longer than 88 bytes but not shorter. Width and height must belong to the same
    // offered size, so 1280 x 1280 fails although both numbers occur in the list.
    const Case cases[] = {
        {"frame interval 666668", 0, [](auto& t) { t.avgTimePerFrame = 666668; }, false},
        {"frame interval 666667", 0, [](auto& t) { t.avgTimePerFrame = 666667; }, true},
        {"frame interval 333332", 0, [](auto& t) { t.avgTimePerFrame = 333332; }, false},
        {"NV12 with a negative height", 0, [](auto& t) { t.biHeight = -720; }, false},
        {"RGB24 with compression NV12", 2, [](auto& t) { t.biCompression = kNv12FourCc; }, false},
        {"RGB24 subtype with 32 bits", 2, [](auto& t) { t.biBitCount = 32; }, false},
        {"NV12 with 16 bits", 0, [](auto& t) { t.biBitCount = 16; }, false},
        {"unknown subtype", 2, [](auto& t) { t.subtype = VideoSubtype::Other; }, false},
        {"width not offered", 0, [](auto& t) { t.biWidth = 640; }, false},
        {"height of the other size", 0, [](auto& t) { t.biHeight = 1280; }, false},
        {"biSize 44", 0, [](auto& t) { t.biSize = 44; }, false},
        {"two planes", 0, [](auto& t) { t.biPlanes = 2; }, false},
        {"a palette", 2, [](auto& t) { t.biClrUsed = 1; }, false},
        {"image size one short", 0, [](auto& t) { t.biSizeImage -= 1; }, false},
        {"sample size differs", 0, [](auto& t) { t.sampleSize += 1; }, false},
        {"variable-size samples", 0, [](auto& t) { t.fixedSizeSamples = false; }, false},
        {"format block of 87 bytes", 0, [](auto& t) { t.formatSize = 87; }, false},
        {"format block of 1000 bytes", 0, [](auto& t) { t.formatSize = 1000; }, true},
        {"no format block", 0, [](auto& t) { t.hasFormat = false; }, false},
        {"not video", 0, [](auto& t) { t.majorVideo = false; }, false},
        {"not VideoInfo", 0, [](auto& t) { t.formatVideoInfo = false; }, false},
        {"empty source rectangle", 0, [](auto& t) { t.source = {}; }, true},
        {"empty target rectangle", 2, [](auto& t) { t.target = {}; }, true},
        {"partial source rectangle", 0,
         [](auto& t) {
             // A rectangle must be either all zero or the full picture; a part of it is refused.
             t.source = {0, 0, 640, 360};
         },
         false},
        {"source not at the origin", 0,
         [](auto& t) {
             t.source = {1, 0, 1280, 720};
         },
         false},
        {"target only half zero", 0,
         [](auto& t) {
             // The right edge is set and the bottom is zero, so this is neither the empty nor the
             // full rectangle.
             t.target = {0, 0, 1280, 0};
         },
         false},
        {"top-down rectangles use the absolute height", 8, [](auto&) {}, true},
        {"bit rate is not checked", 0, [](auto& t) { t.bitRate = 1; }, true},
        {"most negative height", 2, [](auto& t) { t.biHeight = INT32_MIN; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so no edit reaches the next one. INT32_MIN has no positive
        // 32-bit counterpart, so the height check must refuse it without relying on its absolute
        // value.
        auto t = *DescribeVideoType(c.baseIndex, kTwoSizes);
        c.edit(t);
        EXPECT_EQ(IsAcceptableVideoType(t, kTwoSizes), c.accepted);
    }
    EXPECT_FALSE(IsAcceptableVideoType(*DescribeVideoType(0, kTwoSizes), {})) << "no sizes, no types";
}

TEST(MediaTypeIndexTest, CurrentTypeComesFirst) {
    // After SetFormat with RGB32 top-down 720 x 1280 (index 9): position 0 is the current type and
    // position 9 lists type 0 (NV12 1280 x 720).
    EXPECT_EQ(TypeIndexAtPosition(0, 9), kListCurrentType);
    // The current type and type 0 change places, so every type is still listed once.
    EXPECT_EQ(TypeIndexAtPosition(9, 9), 0);
    // Positions other than 0 and the current index keep their own type.
    for (int p = 1; p < 9; ++p)
        EXPECT_EQ(TypeIndexAtPosition(p, 9), p);
    EXPECT_EQ(TypeIndexAtPosition(0, 0), kListCurrentType);
    EXPECT_EQ(TypeIndexAtPosition(3, 0), 3);

    // Index 7 is RGB24 top-down in size 1. With an unknown width the variant is still recognised,
    // which gives 3 * 2 + 0 = 6; without a format block the answer is 0.
    auto unmatched = *DescribeVideoType(7, kTwoSizes);
    unmatched.biWidth = 640;
    EXPECT_EQ(CurrentTypeIndex(unmatched, kTwoSizes), 6) << "an unknown size counts as size 0";
    unmatched.hasFormat = false;
    EXPECT_EQ(CurrentTypeIndex(unmatched, kTwoSizes), 0);
}

TEST(StreamCapsTest, BitRatesAndSizes) {
    const auto nv12 = DescribeStreamCaps(*DescribeVideoType(0, kTwoSizes));
    EXPECT_EQ(nv12.width, 1280);
    EXPECT_EQ(nv12.height, 720);
    // The minimum is 8 bits times 15 frames a second and the maximum 8 times 30.
    EXPECT_EQ(nv12.minBitsPerSecond, 1382400 * 120);
    EXPECT_EQ(nv12.maxBitsPerSecond, 1382400 * 240);
    const auto topDown = DescribeStreamCaps(*DescribeVideoType(9, kTwoSizes));
    // The height is reported without its sign, although type 9 stores -1280.
    EXPECT_EQ(topDown.height, 1280);
    EXPECT_EQ(topDown.maxBitsPerSecond, 3686400 * 240);

    VideoTypeFields huge = *DescribeVideoType(0, kTwoSizes);
    // 20,000,000 * 120 is 2,400,000,000, above 2,147,483,647, so both rates stop at the largest
    // signed value.
    huge.biSizeImage = 20'000'000; // x 120 no longer fits a signed 32-bit number
    EXPECT_EQ(DescribeStreamCaps(huge).minBitsPerSecond, 0x7FFFFFFF);
    EXPECT_EQ(DescribeStreamCaps(huge).maxBitsPerSecond, 0x7FFFFFFF);
}

TEST(RowBytesTest, PaddedToFourBytes) {
    EXPECT_EQ(BitmapRowBytes(24, 1280), 3840u);
    // Five 24-bit pixels take 15 bytes, padded to 16; five 32-bit pixels take 20 and need no
    // padding. The sign of the width has no effect.
    EXPECT_EQ(BitmapRowBytes(24, 5), 16u);
    EXPECT_EQ(BitmapRowBytes(32, 5), 20u);
    EXPECT_EQ(BitmapRowBytes(24, -5), 16u);
}

} // namespace
} // namespace zolte::dshow
