// The command line of ZolteMfControl.
#include "zolte/mf_control.h"

#include <gtest/gtest.h>

namespace zolte::mfcontrol {
namespace {

// One command line and what parsing must give. The argv here leaves out the program name, and an
// expected value of nullopt stands for a usage error.
struct ArgumentsCase {
    const char* name;
    std::vector<const wchar_t*> argv;
    std::optional<ControlArguments> expected;
};

// ControlArguments has no comparison of its own. A field added to it must be added here too, or
// the tests will not notice a wrong value in it.
bool operator==(const ControlArguments& a, const ControlArguments& b) {
    return a.command == b.command && a.orientation == b.orientation && a.parentId == b.parentId;
}

class Arguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(Arguments, Parse) {
    const auto& c = GetParam();
    // The program name goes in front, as in a real start, so the "run" case reaches the parser
    // with an argc of 3 and "no_arguments" with 1.
    std::vector<const wchar_t*> argv{L"ZolteMfControl"};
    argv.insert(argv.end(), c.argv.begin(), c.argv.end());
    const auto parsed = parseControlArguments(static_cast<int>(argv.size()), argv.data());
    // Stops the test on a mismatch, so that both optionals hold a value when they are dereferenced
    // below.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value());
    if (parsed) {
        EXPECT_TRUE(*parsed == *c.expected);
    }
}

// A third argument is stored for "start" as well, although only "run" uses it, and "abc" becomes
// parent id 0 instead of an error. In the low-byte case, U+016C masked with 0xFF is 0x6C, the
// letter l, so the word reads as "landscape". The refused rows cover a wrong argument count as
// well as wrong case, an unknown command and a trailing space.
INSTANTIATE_TEST_SUITE_P(
    Cases, Arguments,
    testing::Values(ArgumentsCase{"run",
                                  {L"run", L"landscape"},
                                  ControlArguments{Command::Run, CameraOrientation::Landscape, 0}},
                    ArgumentsCase{"run_parent",
                                  {L"run", L"portrait34", L"4242"},
                                  ControlArguments{Command::Run, CameraOrientation::Portrait34, 4242}},
                    ArgumentsCase{"start_with_third",
                                  {L"start", L"portrait", L"7"},
                                  ControlArguments{Command::Start, CameraOrientation::Portrait, 7}},
                    ArgumentsCase{"stop",
                                  {L"stop", L"landscape43"},
                                  ControlArguments{Command::Stop, CameraOrientation::Landscape43, 0}},
                    ArgumentsCase{"remove",
                                  {L"remove", L"landscape"},
                                  ControlArguments{Command::Remove, CameraOrientation::Landscape, 0}},
                    ArgumentsCase{"parent_not_a_number",
                                  {L"run", L"landscape", L"abc"},
                                  ControlArguments{Command::Run, CameraOrientation::Landscape, 0}},
                    // Each character counts by its low byte only.
                    ArgumentsCase{"wide_keyword_low_bytes",
                                  {L"run", L"\u016Candscape"},
                                  ControlArguments{Command::Run, CameraOrientation::Landscape, 0}},
                    ArgumentsCase{"no_arguments", {}, std::nullopt},
                    ArgumentsCase{"command_only", {L"run"}, std::nullopt},
                    ArgumentsCase{"too_many", {L"run", L"landscape", L"1", L"2"}, std::nullopt},
                    ArgumentsCase{"capital_start", {L"Start", L"landscape"}, std::nullopt},
                    ArgumentsCase{"unknown_command", {L"go", L"landscape"}, std::nullopt},
                    ArgumentsCase{"capital_keyword", {L"run", L"Landscape"}, std::nullopt},
                    ArgumentsCase{"keyword_with_space", {L"run", L"landscape "}, std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace zolte::mfcontrol
