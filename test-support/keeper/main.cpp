// zolte-test-keeper [CLEANUP [ARGUMENT...]] -- COMMAND [ARGUMENT...]
//
// Runs COMMAND so that nothing it starts outlives it, however it ends or is ended: when COMMAND ends,
// or when the keeper is killed first (with -9, or by ctest, which kills a test's process tree with
// SIGKILL at its time-out), every process COMMAND started ends too, one its parent left behind or a
// daemon included; then CLEANUP runs. The keeper exits as COMMAND did: with its exit code, or of the
// signal that ended it.
//
// The process started here only relays: the work is done by a watcher that leaves its process tree (a
// double fork and a session of its own), so the kill of that tree spares it, and notices its end when
// their socket closes (see watcher.h). The relay ends with its parent: a test whose ctest was ended
// (SIGTERM, SIGKILL) ends too instead of running on with no time-out left.
#include "watcher.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using zolte::keeper::Command;

constexpr int kUsage = 64;
constexpr int kSoftware = 70;

[[noreturn]] void dieOf(int signal) {
    // The command's crash left its own core file, if any: none of the relay's beside it.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

// Waits for the watcher's word and ends as the command did.
int relay(int watcher) {
    int status = 0;
    std::size_t got = 0;
    while (got < sizeof status) {
        const ssize_t read = ::read(watcher, reinterpret_cast<char*>(&status) + got, sizeof status - got);
        if (read > 0)
            got += static_cast<std::size_t>(read);
        else if (read == 0 || errno != EINTR)
            break;
    }
    if (got != sizeof status) {
        std::fprintf(stderr, "zolte-test-keeper: the watcher ended without saying how the command ended\n");
        return kSoftware;
    }
    if (WIFSIGNALED(status))
        dieOf(WTERMSIG(status));
    return WIFEXITED(status) ? WEXITSTATUS(status) : kSoftware;
}

// SIGKILL when the parent ends (forks do not inherit it, so the watcher is spared); a parent already
// gone before it was asked for is the same end.
void endWithParent() {
    const pid_t parent = ::getppid();
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        std::perror("zolte-test-keeper: cannot end with its parent");
    if (::getppid() != parent)
        ::raise(SIGKILL);
}

} // namespace

int main(int argc, char** argv) {
    const Command arguments(argv + 1, argv + argc);
    const auto separator = std::find(arguments.begin(), arguments.end(), "--");
    if (separator == arguments.end() || separator + 1 == arguments.end()) {
        std::fprintf(stderr, "usage: zolte-test-keeper [CLEANUP [ARGUMENT...]] -- COMMAND [ARGUMENT...]\n");
        return kUsage;
    }
    const Command cleanup(arguments.begin(), separator);
    const Command command(separator + 1, arguments.end());
    endWithParent();

    int link[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, link) != 0) {
        std::perror("zolte-test-keeper: socketpair");
        return kSoftware;
    }
    const pid_t detacher = ::fork();
    if (detacher < 0) {
        std::perror("zolte-test-keeper: fork");
        return kSoftware;
    }
    if (detacher == 0) {
        ::close(link[0]);
        ::setsid();
        const pid_t watcher = ::fork();
        if (watcher == 0)
            zolte::keeper::watch(link[1], command, cleanup);
        if (watcher < 0)
            std::perror("zolte-test-keeper: fork");
        ::_exit(0);
    }
    ::close(link[1]);
    int status = 0;
    ::waitpid(detacher, &status, 0);
    return relay(link[0]);
}
