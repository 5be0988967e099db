#include "watcher.h"

#include "end_phase.h"
#include "process_tree.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zolte::keeper {
namespace {

// The exit status of a test that passed but left a process the watcher could not end.
constexpr int kLeftRunning = 70;

// The signals the watcher takes as events (read from a descriptor) instead of as signals: a child's
// end, and a request to stop. Programs it starts get the signal mask and dispositions it had before.
class Events {
public:
    Events() {
        sigemptyset(&m_signals);
        for (const int signal : {SIGCHLD, SIGTERM, SIGINT, SIGHUP})
            sigaddset(&m_signals, signal);
        ::sigprocmask(SIG_BLOCK, &m_signals, &m_before);
        m_fd = ::signalfd(-1, &m_signals, SFD_CLOEXEC | SFD_NONBLOCK);
    }
    [[nodiscard]] int fd() const { return m_fd; }
    [[nodiscard]] const sigset_t& maskBefore() const { return m_before; }
    // Reads what came; true when it asked the watcher to stop.
    bool drain() {
        bool stop = false;
        signalfd_siginfo info{};
        while (::read(m_fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
            stop = stop || info.ssi_signo != SIGCHLD;
        return stop;
    }
    void waitAtMost(int milliseconds) {
        pollfd ready{m_fd, POLLIN, 0};
        ::poll(&ready, 1, milliseconds);
        drain();
    }

private:
    sigset_t m_signals{};
    sigset_t m_before{};
    int m_fd = -1;
};

pid_t start(const Command& command, const sigset_t& mask) {
    const pid_t pid = ::fork();
    if (pid < 0)
        std::fprintf(stderr, "zolte-test-keeper: cannot start %s: %s\n", command[0].c_str(),
                     std::strerror(errno));
    if (pid != 0)
        return pid;
    ::sigprocmask(SIG_SETMASK, &mask, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    ::execvp(arguments[0], arguments.data());
    std::fprintf(stderr, "zolte-test-keeper: cannot run %s: %s\n", arguments[0], std::strerror(errno));
    ::_exit(127);
}

// Reaps every child that has ended, keeping the wait status of `watched` when it was among them.
void reapEnded(pid_t watched, std::optional<int>& watchedStatus) {
    int status = 0;
    pid_t pid = 0;
    while ((pid = ::waitpid(-1, &status, WNOHANG)) > 0)
        if (pid == watched)
            watchedStatus = status;
}

// Ends every process below the watcher (see end_phase.h); the watched command's status is kept when it
// is reaped meanwhile.
EndPhaseResult endWhatIsLeft(Events& events, pid_t test, std::optional<int>& testStatus) {
    const pid_t self = ::getpid();
    ProcessesBelow below;
    below.list = [&] {
        reapEnded(test, testStatus);
        return descendantsOf(self);
    };
    below.signal = [self](pid_t pid, int signal) { signalDescendant(pid, self, signal); };
    below.now = [] { return ProcessesBelow::Clock::now(); };
    below.waitAtMost = [&](std::chrono::milliseconds most) {
        events.waitAtMost(static_cast<int>(most.count()));
    };
    return endEverythingBelow(below);
}

std::string names(const std::vector<Process>& processes) {
    std::string names;
    for (const Process& process : processes)
        names += (names.empty() ? "" : ", ") + process.name + " (" + std::to_string(process.pid) + ")";
    return names;
}

// Says what the test left running, and what could not be ended; a test that passed while leaving a
// process that cannot be ended fails.
void report(const EndPhaseResult& end, std::optional<int>& status) {
    if (!end.ended.empty())
        std::fprintf(stderr, "zolte-test-keeper: ended what was still running: %s\n",
                     names(end.ended).c_str());
    if (end.left.empty())
        return;
    std::fprintf(stderr, "zolte-test-keeper: could not end, left running: %s\n", names(end.left).c_str());
    if (status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        status = W_EXITCODE(kLeftRunning, 0);
}

void runToItsEnd(const Command& command, const sigset_t& mask) {
    const pid_t pid = start(command, mask);
    int status = 0;
    while (pid > 0 && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// Nobody may read the caller's output any more (ctest gave up on the test): a full pipe must not hold
// the watcher up.
void neverBlockOnOutput() {
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO})
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// The caller's output ends with the watcher's part in it, so the caller's end is the output's end.
void closeOutput() {
    const int none = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        ::dup2(none, fd);
    ::close(none);
}

} // namespace

void watch(int caller, const Command& command, const Command& cleanup) {
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0)
        std::fprintf(stderr,
                     "zolte-test-keeper: cannot adopt orphans (%s): a daemon the test starts may "
                     "outlive it\n",
                     std::strerror(errno));
    ::signal(SIGPIPE, SIG_IGN);
    Events events;
    const pid_t test = start(command, events.maskBefore());
    std::optional<int> status;
    bool callerGone = false;
    bool stopAsked = false;
    while (test > 0 && !status && !callerGone && !stopAsked) {
        pollfd ready[]{{caller, POLLIN, 0}, {events.fd(), POLLIN, 0}};
        ::poll(ready, 2, -1);
        stopAsked = events.drain();
        reapEnded(test, status);
        // The caller never writes: anything there is its end.
        callerGone = ready[0].revents != 0;
    }
    if (callerGone)
        neverBlockOnOutput();
    report(endWhatIsLeft(events, test, status), status);
    if (!cleanup.empty())
        runToItsEnd(cleanup, events.maskBefore());
    closeOutput();
    if (status)
        (void)::write(caller, &*status, sizeof *status);
    ::_exit(0);
}

} // namespace zolte::keeper
