// The keeper's end phase against a process tree and a clock of the test's own: who gets SIGTERM, who
// SIGKILL and when, and that a process nothing ends holds the end no longer than its bound.
#include "end_phase.h"

#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace zolte::keeper {
namespace {

using namespace std::chrono_literals;
using Clock = ProcessesBelow::Clock;

// How a process takes the signals: it ends on SIGTERM, only on SIGKILL, or never (stuck in the kernel).
enum class Ends { OnTerm, OnKill, Never };

// A process tree that the signals change, and a clock that moves only while the end phase waits.
struct FakeTree {
    std::map<pid_t, Ends> running;
    std::vector<std::string> signals; // "<pid>:<signal> at <ms>"
    Clock::time_point start = Clock::time_point{} + 1h;
    Clock::time_point now = start;

    [[nodiscard]] ProcessesBelow below() {
        ProcessesBelow below;
        below.list = [this] {
            std::vector<Process> listed;
            for (const auto& [pid, ends] : running)
                listed.push_back({pid, "p" + std::to_string(pid)});
            return listed;
        };
        below.signal = [this](pid_t pid, int signal) {
            signals.push_back(std::to_string(pid) + ":" + sigabbrev_np(signal) + " at " +
                              std::to_string((now - start) / 1ms));
            const auto process = running.find(pid);
            if (process == running.end())
                return;
            if ((signal == SIGTERM && process->second == Ends::OnTerm) ||
                (signal == SIGKILL && process->second != Ends::Never))
                running.erase(process);
        };
        below.now = [this] { return now; };
        below.waitAtMost = [this](std::chrono::milliseconds most) { now += most; };
        return below;
    }
};

constexpr EndPhaseTimes kTimes{1000ms, 3000ms, 100ms};

std::vector<pid_t> pids(const std::vector<Process>& processes) {
    std::vector<pid_t> found;
    for (const Process& process : processes)
        found.push_back(process.pid);
    return found;
}

TEST(KeeperEnd, NothingLeftEndsAtOnce) {
    FakeTree tree;
    const EndPhaseResult end = endEverythingBelow(tree.below(), kTimes);
    EXPECT_TRUE(end.ended.empty());
    EXPECT_TRUE(end.left.empty());
    EXPECT_TRUE(tree.signals.empty());
    EXPECT_EQ(tree.now, tree.start);
}

TEST(KeeperEnd, TermFirstThenKillAfterTheGrace) {
    FakeTree tree;
    tree.running = {{11, Ends::OnTerm}, {12, Ends::OnKill}};
    const EndPhaseResult end = endEverythingBelow(tree.below(), kTimes);
    EXPECT_EQ(pids(end.ended), (std::vector<pid_t>{11, 12}));
    EXPECT_TRUE(end.left.empty());
    EXPECT_EQ(tree.signals, (std::vector<std::string>{"11:TERM at 0", "11:CONT at 0", "12:TERM at 0",
                                                      "12:CONT at 0", "12:KILL at 1000"}))
        << "SIGTERM once, SIGKILL only once the grace has passed";
}

// A process that SIGKILL does not end holds the end phase for the grace and the kill bound, no longer;
// it is named as left, and those that did end are named as ended.
TEST(KeeperEnd, AProcessNothingEndsIsGivenUpAfterTheBound) {
    FakeTree tree;
    tree.running = {{21, Ends::Never}, {22, Ends::OnTerm}};
    const EndPhaseResult end = endEverythingBelow(tree.below(), kTimes);
    EXPECT_EQ(pids(end.ended), (std::vector<pid_t>{21, 22}));
    EXPECT_EQ(pids(end.left), (std::vector<pid_t>{21}));
    EXPECT_EQ(tree.now - tree.start, kTimes.grace + kTimes.killBound);
    EXPECT_EQ(tree.signals.back(), "21:KILL at 3900") << "SIGKILL again at every look until the bound";
}

} // namespace
} // namespace zolte::keeper
