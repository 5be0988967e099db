// The rules every camera path shares: freshness of a frame's tick, the sequence-checked read and the
// BT.601 formulas in both their forms.
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>
#include <zolte/camera_contract.h>
#include <zolte/frame_sequence.h>
#include <zolte/pixels/bt601.h>

namespace zolte {
namespace {

TEST(FrameFreshness, ReadersCountAFrameOfExactlyTheLimitAsAbsent) {
    constexpr std::uint64_t kNow = 50'000;
    struct Case {
        const char* name;
        std::uint64_t tick;
        bool fresh;
    };
    // The reader's limit is exclusive: an age of 999 passes and 1000 does not. A tick one ahead of
    // the clock is refused as well, not taken as age 0.
    const Case cases[] = {{"black", 0, false},
                          {"now", kNow, true},
                          {"999_ms_old", kNow - 999, true},
                          {"1000_ms_old", kNow - 1000, false},
                          {"ahead_of_the_clock", kNow + 1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(isFreshFrameTick(c.tick, kNow), c.fresh) << c.name;
    // A tick of 1 at clock 0 must not wrap into a young age.
    EXPECT_FALSE(isFreshFrameTick(1, 0));
}

TEST(FrameFreshness, TheWriterKeepsAFrameUpToAndIncludingTheLimit) {
    // Takes an age, not a tick. Unlike the reader's limit this one is inclusive: at exactly 1000
    // the writer still keeps a frame that readers already count as absent.
    EXPECT_TRUE(isWithinWriterFreshness(0));
    EXPECT_TRUE(isWithinWriterFreshness(1000));
    EXPECT_FALSE(isWithinWriterFreshness(1001));
}

// A sequence word that a scripted writer moves while the reader works: the n-th body leaves it at
// bodyLeaves[n], the n-th wait for a busy writer at busyLeaves[n].
struct SequenceCase {
    const char* name;
    std::uint32_t initial;
    std::vector<std::uint32_t> bodyLeaves;
    std::vector<std::uint32_t> busyLeaves;
    // True when some body ran with the same even word before and after it.
    bool stable;
    // True when a body ended on a changed word, and it stays true if a later try succeeds. Finding
    // the writer busy does not set it.
    bool disturbed;
    int bodies;
    int busy;
};

class SequencedReadTable : public testing::TestWithParam<SequenceCase> {};

TEST_P(SequencedReadTable, TakesOnlyWhatLiesBetweenTwoEqualEvenWords) {
    const auto& c = GetParam();
    std::uint32_t word = c.initial;
    std::size_t bodies = 0, busy = 0;
    // The 3 is the number of tries, and a wait for a busy writer uses one up just as a body does.
    // at() throws if a callback runs more often than its script allows, so an extra try fails the
    // test instead of reading past the vector.
    const SequencedRead read = readSequenceChecked(
        reinterpret_cast<const std::byte*>(&word), 3, [&] { word = c.bodyLeaves.at(bodies++); },
        [&] { word = c.busyLeaves.at(busy++); });
    EXPECT_EQ(read.stable, c.stable);
    EXPECT_EQ(read.disturbed, c.disturbed);
    EXPECT_EQ(bodies, static_cast<std::size_t>(c.bodies));
    EXPECT_EQ(busy, static_cast<std::size_t>(c.busy));
}

// In write_began_during_the_read the first body starts at 2 and ends at 3, so it is discarded; the
// second try finds the odd 3 and waits until it is 4; the third sees 4 on both sides and is
// stable. That makes two bodies and one wait. In a_whole_write_during_the_read both words are
// even, yet 2 and 4 differ, so evenness alone is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, SequencedReadTable,
    testing::Values(SequenceCase{"stable_at_once", 2, {2}, {}, true, false, 1, 0},
                    SequenceCase{"odd_every_try", 3, {}, {3, 3, 3}, false, false, 0, 3},
                    SequenceCase{"odd_then_stable", 3, {4}, {4}, true, false, 1, 1},
                    SequenceCase{"write_began_during_the_read", 2, {3, 4}, {4}, true, true, 2, 1},
                    SequenceCase{"a_whole_write_during_the_read", 2, {4, 4}, {}, true, true, 2, 0},
                    SequenceCase{"torn_every_try", 2, {4, 6, 8}, {}, false, true, 3, 0},
                    SequenceCase{"torn_then_busy", 2, {3}, {3, 3}, false, true, 1, 2}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Bt601, ShiftsOfNegativeSumsRoundTowardMinusInfinity) {
    // -38 x 1 + 128 = 90 -> 0; -74 x 3 + 128 = -94 -> -1 (an arithmetic shift, not a division).
    EXPECT_EQ(bt601::chromaU(1, 0, 0), 128);
    // -1 + 128 = 127; a division would round -94 / 256 to 0 and give 128.
    EXPECT_EQ(bt601::chromaU(0, 3, 0), 127);
    // -18 x 255 + 128 = -4462, which shifts down to -18 and gives 110; a division would stop at
    // -17 and give 111.
    EXPECT_EQ(bt601::chromaV(0, 0, 255), 110);
}

TEST(Bt601, WordAndNarrowFormsGiveTheSameResultForEveryColour) {
    // Mismatches are counted and checked once at the end, because an expectation for each of the
    // 16,777,216 colours would be slow and could flood the log.
    int wrong = 0;
    for (std::uint32_t rgb = 0; rgb < (1u << 24); ++rgb) {
        const int r = static_cast<int>(rgb & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF),
                  b = static_cast<int>(rgb >> 16);
        const std::uint8_t luma = bt601::luma(r, g, b);
        // The top byte is the alpha. It is non-zero, and different in the two words, so a word
        // form that let alpha leak into the luma would show up.
        const std::uint32_t rgba = rgb | 0xA5000000u;
        // Blue is the lowest byte here and red the third, the reverse of rgb.
        const std::uint32_t bgra = static_cast<std::uint32_t>(b | g << 8 | r << 16) | 0x5A000000u;
        wrong += bt601::lumaOfRgbaWord(rgba) != luma || bt601::lumaOfBgraWord(bgra) != luma;
        // The narrow forms take 16-bit values. With the weights -38 and -74 the lowest sum is -112
        // x 255 + 128 = -28,432, which still fits.
        const auto r16 = static_cast<std::int16_t>(r), g16 = static_cast<std::int16_t>(g),
                   b16 = static_cast<std::int16_t>(b);
        wrong += bt601::chromaU16(r16, g16, b16) != bt601::chromaU(r, g, b) ||
                 bt601::chromaV16(r16, g16, b16) != bt601::chromaV(r, g, b);
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace zolte
