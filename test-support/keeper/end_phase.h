#pragma once

#include "process_tree.h"

#include <chrono>
#include <functional>
#include <vector>

namespace zolte::keeper {

// What the watcher's end phase works on: the processes still below it, the signals it sends them, and
// time. The watcher gives it /proc, real signals and the steady clock; a test gives it a tree and a clock
// of its own.
struct ProcessesBelow {
    using Clock = std::chrono::steady_clock;
    // The processes below now; reaps those that ended meanwhile.
    std::function<std::vector<Process>()> list;
    std::function<void(pid_t, int)> signal;
    std::function<Clock::time_point()> now;
    // Returns when something may have ended, at the latest after `most`.
    std::function<void(std::chrono::milliseconds most)> waitAtMost;
};

struct EndPhaseTimes {
    // How long the processes get to end on SIGTERM (an X server removes its lock and socket then)
    // before SIGKILL ends them.
    std::chrono::milliseconds grace{10000};
    // How long after the first SIGKILL the watcher waits for them before it gives up: a process
    // that SIGKILL does not end (one stuck in the kernel) must not hold the test's end for ever.
    std::chrono::milliseconds killBound{30000};
    // How often it looks again.
    std::chrono::milliseconds lookAgain{100};
};

struct EndPhaseResult {
    std::vector<Process> ended; // every process it signalled, in the order it found them
    std::vector<Process> left;  // those still there when it gave up
};

// SIGTERM (with SIGCONT, so a stopped process takes it) to every process below, SIGKILL to those still
// there after the grace; returns once none is left, or with those left once the kill bound has passed.
[[nodiscard]] EndPhaseResult endEverythingBelow(const ProcessesBelow& below, const EndPhaseTimes& times = {});

} // namespace zolte::keeper
