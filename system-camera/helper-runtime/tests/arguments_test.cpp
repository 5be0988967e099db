/*
 * Checks how a helper's command line becomes ParsedArguments and how its numbers are read from
 * text. The first three tests go through parse(), which puts a program name in front and calls
 * parseHelperArguments; they check the status before they rely on the fields. The remaining tests
 * call the number parsers directly with text that is empty, not a number, or too long for an
 * integer.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zolte/helper/arguments.h>

namespace zolte::helper {
namespace {

// Slot 0 is the program name, which leaves room for seven arguments. The longest call here passes
// exactly seven, so enlarge argv before adding a longer one.
ParsedArguments parse(const std::vector<const char*>& args) {
    const char* argv[8] = {"Helper.exe"};
    std::copy(args.begin(), args.end(), argv + 1);
    return parseHelperArguments(static_cast<int>(args.size() + 1), argv);
}

TEST(HelperArguments, UsageErrors) {
    struct Case {
        std::vector<const char*> args;
        ArgumentsStatus status;
    };
    // Words must match exactly: one capital letter or trailing space is enough for a refusal.
    const Case cases[] = {
        {{}, ArgumentsStatus::TooFew},
        {{"landscape"}, ArgumentsStatus::TooFew},
        {{"Landscape", "ai"}, ArgumentsStatus::UnknownKeyword},
        {{"landscape ", "ai"}, ArgumentsStatus::UnknownKeyword},
        {{"", "ai"}, ArgumentsStatus::UnknownKeyword},
        {{"portrait", "AI"}, ArgumentsStatus::NotAi},
        {{"portrait", "ai "}, ArgumentsStatus::NotAi},
        {{"portrait", "camera"}, ArgumentsStatus::NotAi},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse(c.args).status, c.status) << c.args.size();
}

TEST(HelperArguments, ClientCommandLine) {
    const auto parsed = parse({"portrait34", "ai", "0", "3247", "4242"});
    ASSERT_EQ(parsed.status, ArgumentsStatus::Ok);
    EXPECT_EQ(parsed.arguments.orientation, CameraOrientation::Portrait34);
    EXPECT_EQ(parsed.arguments.lifetimeSeconds, 0u);
    EXPECT_EQ(parsed.arguments.port, "3247");
    EXPECT_EQ(parsed.arguments.parentId, 4242u);
}

TEST(HelperArguments, DefaultsAndExtras) {
    const auto bare = parse({"landscape43", "ai"});
    ASSERT_EQ(bare.status, ArgumentsStatus::Ok);
    EXPECT_EQ(bare.arguments.orientation, CameraOrientation::Landscape43);
    EXPECT_EQ(bare.arguments.lifetimeSeconds, 600u);
    EXPECT_FALSE(bare.arguments.port);
    EXPECT_EQ(bare.arguments.parentId, 0u);
    // Words after the fifth argument do not turn a valid command line into a usage error.
    EXPECT_EQ(parse({"landscape", "ai", "5", "1", "2", "extra", "more"}).status, ArgumentsStatus::Ok);
}

TEST(HelperArguments, LifetimeParsesLikeAtoiAndClamps) {
    struct Case {
        const char* text;
        std::uint32_t seconds;
    };
    // Reading stops at the first character that is not a digit, so " 42x" gives 42. The result is
    // then held between 0 and 86400: -5 becomes 0 and 86401 becomes 86400.
    const Case cases[] = {{"0", 0},
                          {"-5", 0},
                          {"abc", 0},
                          {"", 0},
                          {"30", 30},
                          {" 42x", 42},
                          {"+7", 7},
                          {"86400", 86400},
                          {"86401", 86400},
                          {"100000", 86400},
                          {"99999999999999999999999", 86400},
                          {"-99999999999999999999", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(parseLifetimeSeconds(c.text), c.seconds) << '"' << c.text << '"';
}

TEST(HelperArguments, ParentIdParsesLikeStrtoul) {
    EXPECT_EQ(parseParentId("0"), 0u);
    EXPECT_EQ(parseParentId("abc"), 0u);
    EXPECT_EQ(parseParentId(""), 0u);
    EXPECT_EQ(parseParentId("1234"), 1234u);
    EXPECT_EQ(parseParentId("77x"), 77u);
}

TEST(HelperArguments, LeadingIntegerSaturates) {
    EXPECT_EQ(parseLeadingInteger("70000"), 70000);
    EXPECT_EQ(parseLeadingInteger("-1023"), -1023);
    // The exact limit is left open. What counts is that an overlong number cannot wrap round into
    // a small, plausible value.
    EXPECT_GT(parseLeadingInteger("123456789012345678901234567890"), 65535);
    EXPECT_LT(parseLeadingInteger("-123456789012345678901234567890"), 0);
}

} // namespace
} // namespace zolte::helper
