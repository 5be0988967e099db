/*
 * Ends a set of processes by listing, signalling and waiting in turn until none is left or the
 * time is up. Each pass lists afresh, so processes started meanwhile are caught too.
 */
#include "end_phase.h"

#include <csignal>
#include <set>

namespace zolte::keeper {

EndPhaseResult endEverythingBelow(const ProcessesBelow& below, const EndPhaseTimes& times) {
    const auto killFrom = below.now() + times.grace;
    const auto giveUpFrom = killFrom + times.killBound;
    EndPhaseResult result;
    std::set<pid_t> asked;
    for (;;) {
        std::vector<Process> left = below.list();
        if (left.empty())
            return result;
        const auto now = below.now();
        if (now >= giveUpFrom) {
            result.left = std::move(left);
            return result;
        }
        const bool late = now >= killFrom;
        for (const Process& process : left) {
            // A pid is recorded and signalled at first sight, then skipped until the grace is
            // over; from then on each pass repeats SIGKILL. One first seen that late gets no
            // SIGTERM.
            if (asked.insert(process.pid).second)
                result.ended.push_back(process);
            else if (!late)
                continue;
            if (late) {
                below.signal(process.pid, SIGKILL);
            } else {
                below.signal(process.pid, SIGTERM);
                below.signal(process.pid, SIGCONT);
            }
        }
        below.waitAtMost(times.lookAgain);
    }
}

} // namespace zolte::keeper
