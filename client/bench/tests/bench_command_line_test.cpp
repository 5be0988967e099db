// The benchmarks' command line: --help prints the usage; a word a benchmark does not know, an option
// without its value or a count of rounds that is none ends it with 64 and the reason, before anything
// is measured or made.
#include "bench_run.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <regex>

namespace {

using namespace std::chrono_literals;

constexpr int kUsageExit = 64;
// A run that measures says so first: "<count> rounds ...".
const std::regex kMeasuring("^[0-9]+ rounds.*");

struct Output {
    std::vector<std::string> lines;
    bool measuring = false;
};

// The run's output up to its end, or up to the line that says it measures.
Output readOutput(BenchRun& run) {
    Output output;
    while (std::optional<std::string> line = run.process().readLine(120s)) {
        output.lines.push_back(*line);
        if (std::regex_match(*line, kMeasuring)) {
            output.measuring = true;
            break;
        }
    }
    return output;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(BenchCommandLine, HelpPrintsTheUsage) {
    for (const BenchProgram& bench : commandLinePrograms())
        for (const char* help : {"--help", "--help-all", "-h"}) {
            SCOPED_TRACE(bench.name + " " + help);
            BenchRun run(bench, {help});
            const Output output = readOutput(run);
            ASSERT_FALSE(output.measuring) << joined(output.lines);
            EXPECT_EQ(run.process().wait(), 0);
            const std::string usage = joined(output.lines);
            for (const char* says : {"Usage:", "--help", "--rounds <count>"})
                EXPECT_NE(usage.find(says), std::string::npos) << says << " in\n" << usage;
            EXPECT_EQ(run.process().errorText(), "");
            EXPECT_EQ(run.leftFiles(), std::vector<std::string>{});
        }
}

struct Refusal {
    const char* tag;
    std::vector<std::string> arguments;
    const char* says; // in the reason on standard error
};

TEST(BenchCommandLine, WhatItCannotRunEndsWith64BeforeAnythingRuns) {
    const std::vector<Refusal> refusals{
        {"mistyped option", {"--hepl"}, "hepl"},
        {"a word", {"ten"}, "ten"},
        {"rounds without a count", {"--rounds"}, "--rounds"},
        {"rounds not a number", {"--rounds", "abc"}, "abc"},
        {"no rounds", {"--rounds", "0"}, "'0'"},
        {"a part of a round", {"--rounds", "1.5"}, "1.5"},
    };
    for (const BenchProgram& bench : commandLinePrograms())
        for (const Refusal& refusal : refusals) {
            SCOPED_TRACE(bench.name + ": " + refusal.tag);
            BenchRun run(bench, refusal.arguments);
            const Output output = readOutput(run);
            ASSERT_FALSE(output.measuring) << joined(output.lines);
            EXPECT_EQ(output.lines, std::vector<std::string>{});
            EXPECT_EQ(run.process().wait(), kUsageExit);
            const std::string reason = run.process().errorText();
            EXPECT_NE(reason.find(refusal.says), std::string::npos) << reason;
            EXPECT_NE(reason.find("--help"), std::string::npos) << reason;
            EXPECT_EQ(run.leftFiles(), std::vector<std::string>{});
            EXPECT_EQ(BenchRun::processesBelow(), std::vector<std::string>{});
        }
}

// Each benchmark's own option, given without its value.
TEST(BenchCommandLine, AnOptionWithoutItsValueEndsWith64) {
    const std::map<std::string, std::string> options{
        {"startup", "--compare-client"}, {"session", "--baseline-sdk"}, {"send-backlog", "--wmem-max"}};
    for (const BenchProgram& bench : commandLinePrograms()) {
        SCOPED_TRACE(bench.name);
        BenchRun run(bench, {"--rounds", "1", options.at(bench.name)});
        const Output output = readOutput(run);
        ASSERT_FALSE(output.measuring) << joined(output.lines);
        EXPECT_EQ(run.process().wait(), kUsageExit);
        EXPECT_NE(run.process().errorText().find(options.at(bench.name)), std::string::npos)
            << run.process().errorText();
    }
}

} // namespace
