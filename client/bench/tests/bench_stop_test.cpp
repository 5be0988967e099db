// A benchmark stopped while it measures (SIGTERM, or SIGINT as Ctrl-C sends it) ends of that signal and
// leaves nothing behind: no process it started, no profile folder.
#include "bench_run.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/types.h>

namespace {

using namespace std::chrono_literals;

// The measured programs start only after the display (and the service stand-in) are up: a while on a busy
// machine.
constexpr auto kMeasuringLimit = 240s;
constexpr auto kEndLimit = 120s;

struct Stop {
    std::string bench;
    int signal;
};

// The programs a benchmark measures, as the kernel names them: the start-up one starts a minimal window
// first, and stopped while that runs it must leave nothing either (and so never waits out that window's
// own frame limit on a loaded machine).
std::vector<std::string> measuredPrograms(const std::string& bench) {
    if (bench == "startup")
        return {"zolte-client-be", "ZolteClient"};
    return {"ZolteClient"};
}

TEST(BenchStop, AStoppedRunLeavesNothing) {
    const std::vector<Stop> stops{{"startup", SIGTERM}, {"startup", SIGINT}, {"session", SIGTERM}};
    for (const BenchProgram& bench : benchPrograms())
        for (const Stop& stop : stops) {
            if (stop.bench != bench.name)
                continue;
            SCOPED_TRACE(bench.name + " stopped by " + ::strsignal(stop.signal));
            BenchRun run(bench, {"--rounds", "1"});
            ASSERT_TRUE(run.waitForProcess(measuredPrograms(bench.name), kMeasuringLimit))
                << "it never measured: " << run.process().errorText();
            ASSERT_NE(run.leftFiles(), std::vector<std::string>{}) << "the measured program has a folder";
            ASSERT_EQ(::kill(static_cast<pid_t>(run.process().pid()), stop.signal), 0);
            EXPECT_EQ(run.process().wait(kEndLimit), 128 + stop.signal) << run.process().errorText();
            EXPECT_EQ(BenchRun::processesBelow(), std::vector<std::string>{});
            EXPECT_EQ(run.leftFiles(), std::vector<std::string>{});
        }
}

} // namespace
