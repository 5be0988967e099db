/*
 * Finds and signals the processes below a given one by reading /proc. Listing reads every process
 * once, builds a map from parent to children and walks it down from the ancestor. Signalling goes
 * the other way and climbs from the pid through its parents, with fresh reads at each step.
 * Processes may end during either, so one whose stat cannot be read is left out or counts as not
 * below.
 */
#include "process_tree.h"

#include <charconv>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <sys/syscall.h>
#include <unistd.h>

namespace zolte::keeper {
namespace {

struct Stat {
    pid_t parent = 0;
    char state = 0;
    std::string name;
};

// "<pid> (<name>) <state> <parent pid> ...": the name may hold blanks and parentheses, so the fields
// are read after its last closing parenthesis.
std::optional<Stat> readStat(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line))
        return std::nullopt;
    const auto open = line.find('(');
    const auto close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return std::nullopt;
    Stat stat;
    stat.name = line.substr(open + 1, close - open - 1);
    // For "7 (a) b) S 3 ..." the name is "a) b", the state S and the parent 3.
    std::istringstream rest(line.substr(close + 1));
    rest >> stat.state >> stat.parent;
    if (!rest)
        return std::nullopt;
    return stat;
}

std::vector<pid_t> allProcesses() {
    std::vector<pid_t> pids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        pid_t pid = 0;
        const auto [end, failure] = std::from_chars(name.data(), name.data() + name.size(), pid);
        // Only a name that is a number to its last character counts, which drops entries such as
        // "self" and "meminfo".
        if (failure == std::errc() && end == name.data() + name.size())
            pids.push_back(pid);
    }
    return pids;
}

bool isBelow(pid_t pid, pid_t ancestor) {
    // Parents form a tree rooted in pid 1; the bound only guards against a /proc read mid-change.
    for (int step = 0; pid > 1 && step < 4096; ++step) {
        const std::optional<Stat> stat = readStat(pid);
        if (!stat)
            return false;
        if (stat->parent == ancestor)
            return true;
        pid = stat->parent;
    }
    return false;
}

} // namespace

std::vector<Process> descendantsOf(pid_t ancestor) {
    std::multimap<pid_t, pid_t> children;
    std::map<pid_t, Stat> stats;
    for (const pid_t pid : allProcesses())
        if (std::optional<Stat> stat = readStat(pid)) {
            children.emplace(stat->parent, pid);
            stats.emplace(pid, std::move(*stat));
        }
    std::vector<Process> found;
    std::vector<pid_t> parents{ancestor};
    while (!parents.empty()) {
        const pid_t parent = parents.back();
        parents.pop_back();
        const auto [first, last] = children.equal_range(parent);
        for (auto child = first; child != last; ++child) {
            const Stat& stat = stats.at(child->second);
            // A zombie is not reported, but children the map still shows under it are walked all
            // the same.
            if (stat.state != 'Z')
                found.push_back({child->second, stat.name});
            parents.push_back(child->second);
        }
    }
    return found;
}

bool signalDescendant(pid_t pid, pid_t ancestor, int signal) {
    // Through syscall(): Debian 12's C library declares the pidfd calls without C linkage for C++.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0)
        return false;
    // The check must come after the pidfd is opened: if the number already had a new owner, the
    // climb sees that owner's parents, and if it changes hands later, the pidfd still refers to
    // the process it was opened for.
    const bool sent =
        isBelow(pid, ancestor) && ::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0) == 0;
    ::close(pidfd);
    return sent;
}

} // namespace zolte::keeper
