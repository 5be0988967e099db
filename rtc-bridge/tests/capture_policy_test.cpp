// The capture rules as tables: frame-rate snapping, encoder rate and bitrate, size choice and the
// reading of a camera's frame intervals; and the JSON quoting of texts.
#include "capture_policy.h"
#include "json_text.h"

#include <gtest/gtest.h>

namespace zolte {
namespace {

// Checks the pure rules of capture, which need neither an engine nor a camera: each table row is
// an input with its expected result. The rows sit on both sides of the limits, so a limit moved by
// one shows up. The last test covers the JSON quoting.
TEST(FrameRateRules, SnapAndEncoderRate) {
    struct Case {
        int fps, snapped, encoder;
    };
    // Rates fall to the next lower multiple of 5 and stop at 30: 19 gives 15 and 60 gives 30. The
    // two results differ only below 5, where snapping gives 0 and the encoder still gets 5.
    const Case cases[] = {{-1, 0, 5},   {0, 0, 5},    {4, 0, 5},    {5, 5, 5},    {9, 5, 5},
                          {10, 10, 10}, {14, 10, 10}, {15, 15, 15}, {19, 15, 15}, {20, 20, 20},
                          {24, 20, 20}, {25, 25, 25}, {29, 25, 25}, {30, 30, 30}, {60, 30, 30}};
    for (const auto& c : cases) {
        EXPECT_EQ(SnapFrameRate(c.fps), c.snapped) << c.fps;
        EXPECT_EQ(EncoderFrameRate(c.fps), c.encoder) << c.fps;
    }
}

TEST(FrameRateRules, EncoderBitrate) {
    struct Case {
        int width, height, fps, kbps;
    };
    // The pixel count picks a bitrate for 30 fps, which is then scaled by the rate and cut to a
    // whole number: 640x480 has 700, so 15 fps gives 350, and 320x240 at 5 fps gives 700 * 5 / 30
    // = 116. 1281x720 has 922,320 pixels and so falls into the next step.
    const Case cases[] = {
        {1280, 720, 30, 2400}, // 921,600 pixels is the upper bound of its step
        {1920, 1080, 30, 3000}, {640, 480, 15, 350},   {320, 240, 5, 128}, // 116 raised to 128
        {640, 480, 30, 700},    {960, 720, 30, 1500},  {2560, 1440, 30, 4800},
        {3840, 2160, 30, 6000}, {1280, 720, 60, 2400}, // the rate counts at most 30
        {1280, 720, 1, 400},                           // and at least 5
        {1281, 720, 30, 3000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncoderBitrateKbps(c.width, c.height, c.fps), c.kbps)
            << c.width << "x" << c.height << "@" << c.fps;
}

TEST(CaptureSizeChoice, PrefersLargestHdWithinFullHd) {
    struct Case {
        const char* name;
        std::vector<CaptureSize> modes;
        std::optional<CaptureSize> chosen;
    };
    // Sizes are compared by area, but HD goes first: 1600x600 has 960,000 pixels and still loses
    // to 1280x720 with 921,600.
    const Case cases[] = {
        {"above 1080p is skipped", {{1920, 1080}, {1280, 720}, {2560, 1440}}, CaptureSize{1920, 1080}},
        {"larger HD wins", {{1280, 960}, {1280, 720}}, CaptureSize{1280, 960}},
        {"HD beats a larger non-HD", {{1600, 600}, {1280, 720}}, CaptureSize{1280, 720}},
        {"portrait HD counts", {{720, 1280}, {800, 600}}, CaptureSize{720, 1280}},
        {"first of equals wins", {{640, 480}, {480, 640}}, CaptureSize{640, 480}},
        {"no HD: largest", {{320, 240}, {640, 480}, {352, 288}}, CaptureSize{640, 480}},
        {"invalid sizes are no candidates", {{0, 720}, {-1280, 720}}, std::nullopt},
        {"empty", {}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseCaptureSize(c.modes), c.chosen) << c.name;
}

TEST(CaptureCapabilities, FromFrameIntervals) {
    struct Case {
        const char* name;
        std::int64_t minInterval, maxInterval, average;
        std::optional<int> maxFps;
    };
    // Intervals count units of 100 ns, so the rate is 10,000,000 / interval: 400,000 is 25 fps and
    // 2,500,000 is 4. A camera whose shortest interval means 60 fps is kept only if its longest
    // one reaches down to 30.
    const Case cases[] = {
        {"60 to 30 fps is kept at 30", 166'666, 333'333, 166'666, 30},
        {"60 fps only is dropped", 166'666, 166'666, 166'666, std::nullopt},
        {"30 fps fixed", 333'333, 333'333, 333'333, 30},
        {"29.97 fps counts as 30", 333'667, 333'667, 333'667, 30},
        {"5 to 30 fps", 333'333, 2'000'000, 333'333, 30},
        {"below 5 fps is dropped", 2'500'000, 2'500'000, 2'500'000, std::nullopt},
        {"no minimum: the average counts", 0, 0, 400'000, 25},
        {"longest shorter than shortest", 400'000, 333'333, 333'333, std::nullopt},
        {"no rate at all", 0, 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto capability =
            CapabilityFromFrameIntervals(640, 480, c.minInterval, c.maxInterval, c.average);
        // Stops the test on a mismatch, as the expected rate below may be read only if the row has
        // one.
        ASSERT_EQ(capability.has_value(), c.maxFps.has_value()) << c.name;
        if (capability) {
            EXPECT_EQ(capability->maxFps, *c.maxFps) << c.name;
        }
    }
}

TEST(CaptureCapabilities, HighestRateOfASize) {
    // The 15 fps entry comes first, so returning the first match would fail. A size not in the
    // list gives 0.
    const std::vector<CaptureCapability> list{{1280, 720, 15}, {1280, 720, 30}, {640, 480, 25}};
    EXPECT_EQ(HighestFrameRate(list, 1280, 720), 30);
    EXPECT_EQ(HighestFrameRate(list, 640, 480), 25);
    EXPECT_EQ(HighestFrameRate(list, 1920, 1080), 0);
}

TEST(JsonQuoting, EscapesControlQuoteAndBackslashOnly) {
    EXPECT_EQ(JsonQuote("a\t\"\\\xC3\xA9"), "\"a\\u0009\\\"\\\\\xC3\xA9\"");
    // The explicit length is needed because the text starts with a zero byte, which would
    // otherwise end it. 0x7F passes unescaped.
    EXPECT_EQ(JsonQuote(std::string_view("\x00\x1f\x7f", 3)), "\"\\u0000\\u001f\x7f\"");
    EXPECT_EQ(JsonQuote(""), "\"\"");
}

} // namespace
} // namespace zolte
