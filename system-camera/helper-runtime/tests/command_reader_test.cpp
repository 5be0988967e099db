/*
 * Checks how HubCommandStream turns raw input into the live and quit flags of a HelperFlags
 * object. Bytes go in through feed(), which may receive several lines or part of one, and a
 * command takes effect once its line feed arrives. finish() stands for the end of input and must
 * leave the helper not live and quitting, whatever came before.
 */
#include <gtest/gtest.h>
#include <string>
#include <zolte/helper/command_reader.h>

namespace zolte::helper {
namespace {

struct StreamCase {
    const char* name;
    std::string input;
    bool live;       // after the input, before its end
    bool quit;       // after the input, before its end
    bool stillReads; // feed() wants more
};

class HubCommandStreamTable : public testing::TestWithParam<StreamCase> {};

// The flags are checked twice: after feed(), to see what the lines did, and after finish(), which
// has to give the same end state for each row.
TEST_P(HubCommandStreamTable, AppliesWholeLinesOnly) {
    const auto& c = GetParam();
    HelperFlags flags;
    HubCommandStream stream(flags);
    EXPECT_EQ(stream.feed(c.input), c.stillReads);
    EXPECT_EQ(flags.live(), c.live);
    EXPECT_EQ(flags.quit(), c.quit);
    stream.finish();
    EXPECT_FALSE(flags.live()) << "the end of input means quit";
    EXPECT_TRUE(flags.quit());
}

// In quit_ends_reading, quit also clears live, and the "live" after it is ignored. In
// live_inside_long_line, the tail of an unknown line must not count as a command. The nul_inside
// text needs its explicit length of 6, since a plain C string would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Lines, HubCommandStreamTable,
    testing::Values(StreamCase{"live", "live\n", true, false, true},
                    StreamCase{"live_crlf_is_unknown", "live\r\n", false, false, true},
                    StreamCase{"capitals_are_unknown", "LIVE\n", false, false, true},
                    StreamCase{"leading_blank_is_unknown", " live\n", false, false, true},
                    StreamCase{"empty_line", "\n", false, false, true},
                    StreamCase{"unterminated_live_waits", "live", false, false, true},
                    StreamCase{"live_then_black", "live\nblack\n", false, false, true},
                    StreamCase{"black_then_live", "black\nlive\n", true, false, true},
                    StreamCase{"quit_ends_reading", "live\nquit\nlive\n", false, true, false},
                    StreamCase{"long_line_then_live", std::string(100000, 'x') + "\nlive\n", true, false,
                               true},
                    StreamCase{"live_inside_long_line", "xxxxxxxxlive\n", false, false, true},
                    StreamCase{"nul_inside", std::string("li\0ve\n", 6), false, false, true}),
    [](const auto& param) { return std::string(param.param.name); });

// The pieces join up as "live" and "black"; each flag change waits for the piece that brings the
// line feed.
TEST(HubCommandStream, LinesMaySpanReads) {
    HelperFlags flags;
    HubCommandStream stream(flags);
    EXPECT_TRUE(stream.feed(std::string_view("li")));
    EXPECT_FALSE(flags.live());
    EXPECT_TRUE(stream.feed(std::string_view("ve\nbl")));
    EXPECT_TRUE(flags.live());
    EXPECT_TRUE(stream.feed(std::string_view("ack\n")));
    EXPECT_FALSE(flags.live());
}

TEST(HubCommandStream, QuitAsALastLineWithoutLineFeed) {
    HelperFlags flags;
    HubCommandStream stream(flags);
    EXPECT_TRUE(stream.feed(std::string_view("live\nquit")));
    EXPECT_TRUE(flags.live());
    stream.finish();
    EXPECT_FALSE(flags.live());
    EXPECT_TRUE(flags.quit());
}

TEST(HelperFlags, StopAndQuitStaySet) {
    HelperFlags flags;
    EXPECT_FALSE(flags.stop());
    flags.setStop();
    flags.setQuit();
    flags.setLive(true);
    flags.setLive(false);
    EXPECT_TRUE(flags.stop());
    EXPECT_TRUE(flags.quit());
}

} // namespace
} // namespace zolte::helper
