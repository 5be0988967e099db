// The sink that writes a line repeated from one place once per interval with the count of the others,
// driven with the lines' own time stamps.

#include "support/log_capture.h"
#include "usbferry/utils/repeated_line_sink.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using usbferry::RepeatedLineSink;
using usbferry_test::CaptureSink;

struct Line {
    int site; // source line; 0 for a line without a source location
    std::chrono::milliseconds at;
    const char* text;
};

struct SinkCase {
    const char* name;
    std::vector<Line> lines;
    std::string written; // what reaches the next sink, the counts written at the end included
};

std::vector<SinkCase> sink_cases() {
    const std::string held_two = "warning （此前 1000 ms 内同一处另有 2 条日志未写出，最后一条：c）\n";
    return {
        {"differentPlacesAllPass",
         {{1, 0ms, "a"}, {2, 1ms, "b"}, {3, 2ms, "c"}},
         "warning a\nwarning b\nwarning c\n"},
        {"repeatsWithinTheIntervalAreCountedAndWrittenAtTheEnd",
         {{1, 0ms, "a"}, {1, 10ms, "b"}, {1, 20ms, "c"}},
         "warning a\n" + held_two},
        {"theCountComesOnceTheIntervalIsOverThenTheNextLinePasses",
         {{1, 0ms, "a"}, {1, 10ms, "b"}, {1, 20ms, "c"}, {1, 1500ms, "d"}},
         "warning a\n" + held_two + "warning d\n"},
        {"anotherPlaceEndsTheIntervalsThatAreOver",
         {{1, 0ms, "a"}, {1, 10ms, "b"}, {1, 20ms, "c"}, {2, 1001ms, "x"}, {1, 1002ms, "d"}},
         "warning a\n" + held_two + "warning x\nwarning d\n"},
        {"aLineAlonePerIntervalAlwaysPasses",
         {{1, 0ms, "a"}, {1, 1000ms, "b"}, {1, 2000ms, "c"}},
         "warning a\nwarning b\nwarning c\n"},
        {"withoutASourceLocationTheTextIsThePlace",
         {{0, 0ms, "same"}, {0, 1ms, "same"}, {0, 2ms, "other"}},
         "warning same\nwarning other\nwarning （此前 1000 ms 内同一处另有 1 "
         "条日志未写出，最后一条：same）\n"},
    };
}

class RepeatedLines : public testing::TestWithParam<SinkCase> {};

TEST_P(RepeatedLines, OneLinePerPlaceAndIntervalAndTheCountOfTheRest) {
    auto capture = std::make_shared<CaptureSink>();
    {
        RepeatedLineSink sink(capture, 1000ms);
        const auto start = spdlog::log_clock::now();
        for (const auto& line : GetParam().lines) {
            const spdlog::source_loc place =
                line.site != 0 ? spdlog::source_loc{"server.cpp", line.site, "f"} : spdlog::source_loc{};
            sink.log(
                spdlog::details::log_msg(start + line.at, place, "test", spdlog::level::warn, line.text));
        }
        sink.flush(); // a flush ends no interval early
    }
    EXPECT_EQ(capture->text(), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Cases, RepeatedLines, testing::ValuesIn(sink_cases()),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
