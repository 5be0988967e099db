/*
 * Checks the header rules on their own: a table of hand-built headers is judged against a fixed
 * clock, so no shared region, writer or real time takes part. Each row starts from a consistent
 * header made by one helper, and another helper can then spoil a field in a copy of it. A single
 * parameterized test compares the verdict with the row's expected one, so a new rule needs a new
 * row rather than a new test body.
 */
#include <gtest/gtest.h>
#include <zolte/frame_header_verdict.h>

namespace zolte {
namespace {

// Large enough that the oldest non-zero tick in the table, kNow - 3'600'000 = 1'400'000, stays
// above zero instead of wrapping as an unsigned value.
constexpr std::uint64_t kNow = 5'000'000;

// Derives stride and payload from the size, so a row that varies the size or tick keeps both
// consistent: 1280 x 720 gives stride 5120 and payload 3686400. The initializers follow the field
// order of SharedFrameHeader.
SharedFrameHeader stableRead(std::uint32_t width, std::uint32_t height, std::uint64_t tick) {
    return {kSharedFrameMagic, kSharedFrameVersion, 42, width, height,
            width * 4,         width * height * 4,  0,  tick};
}

struct VerdictCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and use just
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    SharedFrameHeader header;
    FrameVerdict expected;
};

// Takes the header by value, so spoiling one field leaves the shared `fresh` untouched for the
// other rows.
SharedFrameHeader with(SharedFrameHeader header, auto change) {
    change(header);
    return header;
}

class FrameVerdictTable : public testing::TestWithParam<VerdictCase> {};

TEST_P(FrameVerdictTable, Judges) {
    EXPECT_EQ(judgeSharedFrameHeader(GetParam().header, kNow), GetParam().expected);
}

const auto fresh = stableRead(1280, 720, kNow - 10);

// Rows sit in pairs around a limit: an age of 999 ms passes and 1000 ms does not; a payload of
// 3840 x 2160 x 4 = 33177600 passes and 4096 x 2026 x 4 = 33193984 does not. Width 14 is even and
// width 4098 has a small payload, so neither parity nor payload size explains their refusal.
INSTANTIATE_TEST_SUITE_P(
    Headers, FrameVerdictTable,
    testing::Values(
        VerdictCase{"fresh_landscape", fresh, FrameVerdict::Fresh},
        VerdictCase{"tick_999_ms_old", stableRead(1280, 720, kNow - 999), FrameVerdict::Fresh},
        VerdictCase{"tick_now", stableRead(1280, 720, kNow), FrameVerdict::Fresh},
        VerdictCase{"tick_1000_ms_old", stableRead(1280, 720, kNow - 1000), FrameVerdict::Stale},
        VerdictCase{"tick_an_hour_old", stableRead(1280, 720, kNow - 3'600'000), FrameVerdict::Stale},
        VerdictCase{"tick_zero_is_black", stableRead(1280, 720, 0), FrameVerdict::Stale},
        VerdictCase{"tick_in_the_future", stableRead(1280, 720, kNow + 1), FrameVerdict::Stale},
        VerdictCase{"largest_that_fits", stableRead(4096, 2024, kNow - 1), FrameVerdict::Fresh},
        VerdictCase{"too_large", stableRead(4096, 2026, kNow - 1), FrameVerdict::Invalid},
        VerdictCase{"uhd", stableRead(3840, 2160, kNow - 1), FrameVerdict::Fresh},
        VerdictCase{"smallest", stableRead(16, 16, kNow - 1), FrameVerdict::Fresh},
        VerdictCase{"width_15", stableRead(15, 16, kNow - 1), FrameVerdict::Invalid},
        VerdictCase{"width_14", stableRead(14, 16, kNow - 1), FrameVerdict::Invalid},
        VerdictCase{"odd_width", stableRead(1281, 720, kNow - 1), FrameVerdict::Invalid},
        VerdictCase{"odd_height", stableRead(1280, 721, kNow - 1), FrameVerdict::Invalid},
        VerdictCase{"width_4098", stableRead(4098, 16, kNow - 1), FrameVerdict::Invalid},
        VerdictCase{"zero_size", stableRead(0, 0, kNow - 1), FrameVerdict::Invalid},
        VerdictCase{"bad_magic", with(fresh, [](auto& r) { r.magic = 0x3C434C5A; }), FrameVerdict::Invalid},
        VerdictCase{"version_12", with(fresh, [](auto& r) { r.version = 12; }), FrameVerdict::Invalid},
        VerdictCase{"stride_not_width_x4", with(fresh, [](auto& r) { r.stride = 5124; }),
                    FrameVerdict::Invalid},
        VerdictCase{"payload_not_size", with(fresh, [](auto& r) { r.payload -= 4; }), FrameVerdict::Invalid},
        // Width x height x 4 wraps in 32 bits to a small number: the geometry is computed in 64 bits.
        VerdictCase{"payload_that_wraps_32_bits",
                    with(stableRead(4096, 4096, kNow - 1), [](auto& r) { r.payload = 0; }),
                    FrameVerdict::Invalid},
        VerdictCase{"reserved_word_ignored", with(fresh, [](auto& r) { r.reserved = 0xFFFFFFFF; }),
                    FrameVerdict::Fresh}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace zolte
