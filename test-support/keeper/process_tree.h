#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace zolte::keeper {

struct Process {
    pid_t pid = 0;
    std::string name;
};

// The living processes below `ancestor` (its children, theirs, and so on), as /proc shows them now.
// Zombies are left out: they have ended, and their parent reaps them.
[[nodiscard]] std::vector<Process> descendantsOf(pid_t ancestor);

// Sends `signal` to `pid` if it still is a process below `ancestor`. The check is made while a pidfd
// holds the process, so a process that ended meanwhile, its number taken by another, is never signalled.
bool signalDescendant(pid_t pid, pid_t ancestor, int signal);

} // namespace zolte::keeper
