/*
 * Splits the process in two: the child returns to run the benchmark, while the parent stays in a
 * loop that turns signals into readable events. The parent leaves that loop when the run's status
 * is reaped or a stop signal is read. It then ends whatever is still below it, removes the run's
 * folder and repeats the run's way of ending. The order matters: signals are blocked and the
 * folder is set in TMPDIR before the fork, and processes are ended before their folder goes.
 */
#include "bench_guard.h"

#include "end_phase.h"
#include "process_tree.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {
namespace {

namespace keeper = zolte::keeper;

// A child's end and a request to stop, taken as events (read from a descriptor) instead of as signals.
class GuardEvents {
public:
    // Blocking comes before the descriptor is made, since a signal left unblocked would take its
    // normal action instead of waiting to be read. A child that ends right after the fork is
    // therefore still noticed.
    GuardEvents() {
        sigemptyset(&m_signals);
        for (const int signal : {SIGCHLD, SIGTERM, SIGINT})
            sigaddset(&m_signals, signal);
        ::sigprocmask(SIG_BLOCK, &m_signals, &m_before);
        m_fd = ::signalfd(-1, &m_signals, SFD_CLOEXEC | SFD_NONBLOCK);
    }
    [[nodiscard]] const sigset_t& maskBefore() const { return m_before; }
    // Waits up to `ms` (-1: for ever) for something; the stop signal when one came, else 0.
    int wait(int ms) {
        pollfd ready{m_fd, POLLIN, 0};
        ::poll(&ready, 1, ms);
        int stop = 0;
        signalfd_siginfo info{};
        // Drains the non-blocking descriptor until nothing is left. SIGCHLD only wakes the caller,
        // and the first stop signal wins over later ones.
        while (::read(m_fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
            if (info.ssi_signo != SIGCHLD && stop == 0)
                stop = static_cast<int>(info.ssi_signo);
        return stop;
    }
    void closeInChild() { ::close(m_fd); }

private:
    sigset_t m_signals{};
    sigset_t m_before{};
    int m_fd = -1;
};

// Loops because several children ending close together may raise a single SIGCHLD. Adopted orphans
// are reaped too, but only the run's status is kept.
void reapEnded(pid_t run, std::optional<int>& runStatus) {
    int status = 0;
    pid_t pid = 0;
    while ((pid = ::waitpid(-1, &status, WNOHANG)) > 0)
        if (pid == run)
            runStatus = status;
}

// Dying of the signal itself lets the parent process see a real signal death. The exit code is the
// fallback, such as 128 + 15 = 143 for SIGTERM.
[[noreturn]] void dieOf(int signal) {
    ::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

// Ends the run and everything it started: all of it is below the guard, the guard adopting orphans.
void endEverything(GuardEvents& events, pid_t run, std::optional<int>& runStatus) {
    const pid_t self = ::getpid();
    keeper::ProcessesBelow below;
    // Reaping first takes ended children out of the process table before it is listed.
    below.list = [&] {
        reapEnded(run, runStatus);
        return keeper::descendantsOf(self);
    };
    below.signal = [self](pid_t pid, int signal) { keeper::signalDescendant(pid, self, signal); };
    below.now = [] { return keeper::ProcessesBelow::Clock::now(); };
    below.waitAtMost = [&](std::chrono::milliseconds most) {
        (void)events.wait(static_cast<int>(most.count()));
    };
    for (const keeper::Process& left : keeper::endEverythingBelow(below).left)
        std::fprintf(stderr, "could not end %s (%d)\n", left.name.c_str(), static_cast<int>(left.pid));
}

} // namespace

void runGuarded() {
    QByteArray folder = QFile::encodeName(QDir::tempPath() + QStringLiteral("/zolte-bench-XXXXXX"));
    if (!::mkdtemp(folder.data())) {
        std::fprintf(stderr, "no temporary folder for the run: %s\n", std::strerror(errno));
        std::exit(1);
    }
    ::setenv("TMPDIR", folder.constData(), 1);
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0)
        std::fprintf(stderr, "cannot adopt what the run leaves (%s)\n", std::strerror(errno));
    GuardEvents events;
    // Text still buffered at the fork would be printed by both processes.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t guard = ::getpid();
    const pid_t run = ::fork();
    if (run == 0) {
        events.closeInChild();
        ::sigprocmask(SIG_SETMASK, &events.maskBefore(), nullptr);
        // A guard killed outright takes the run with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The death signal covers only a guard that dies after the request, so one that died
        // earlier is found by the changed parent.
        if (::getppid() != guard)
            ::_exit(1);
        return;
    }
    std::optional<int> status;
    int stop = 0;
    if (run < 0)
        std::fprintf(stderr, "cannot start the run: %s\n", std::strerror(errno));
    while (run > 0 && !status && stop == 0) {
        stop = events.wait(-1);
        reapEnded(run, status);
    }
    endEverything(events, run, status);
    std::error_code ignored;
    std::filesystem::remove_all(folder.constData(), ignored);
    if (stop != 0)
        dieOf(stop);
    if (status && WIFSIGNALED(*status))
        dieOf(WTERMSIG(*status));
    ::_exit(status && WIFEXITED(*status) ? WEXITSTATUS(*status) : 1);
}

} // namespace bench
