/*
 * Implements the helper's clock, sleep, standard input, signal handling and parent watch with
 * POSIX and Linux calls. Signals only set the stop flag, and the calls they interrupt are resumed
 * here, so the program's loops decide when to end.
 */
#include "stdin_reader.h"
#include "zolte/helper/clock.h"
#include "zolte/helper/flags.h"
#include "zolte/helper/process.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <zolte/platform/tick.h>

namespace zolte::helper {
namespace {

void onSignal(int) {
    processFlags().setStop();
}

// A pidfd becomes readable when its process ends, whoever reaps it.
class PosixParentWatch final : public ParentWatch {
public:
    explicit PosixParentWatch(int pidfd)
        : m_pidfd(pidfd) {}
    ~PosixParentWatch() override { ::close(m_pidfd); }
    bool parentGone() override {
        pollfd p{m_pidfd, POLLIN, 0};
        const int rc = ::poll(&p, 1, 0);
        // A zero timeout makes this a check without waiting: 0 means the parent still runs, 1 that
        // it has ended, and -1 is an error that also counts as gone.
        return rc != 0;
    }

private:
    int m_pidfd;
};

} // namespace

bool installConsoleControlHandler() noexcept {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    bool ok = true;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ok = ::sigaction(signal, &action, nullptr) == 0 && ok;
    return ok;
}

std::unique_ptr<ParentWatch> ParentWatch::open(unsigned long processId) {
    // A larger id would turn negative in the cast to pid_t.
    if (processId == 0 || processId > static_cast<unsigned long>(INT32_MAX))
        return nullptr;
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(processId), 0));
    if (pidfd < 0)
        return nullptr;
    return std::make_unique<PosixParentWatch>(pidfd);
}

std::uint64_t steadyNanoseconds() noexcept {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1'000'000'000ull + static_cast<std::uint64_t>(ts.tv_nsec);
}

std::uint64_t tickMilliseconds() noexcept {
    return platform::monotonicMilliseconds();
}

void sleepMilliseconds(std::uint64_t ms) noexcept {
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1'000'000};
    // nanosleep writes the time left back into ts, so a sleep cut short by a signal continues
    // instead of starting over.
    while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

namespace detail {

std::ptrdiff_t readStandardInput(char* buffer, std::size_t size) noexcept {
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, size);
        // A signal must not pass for the end of input, which the command reader would treat as
        // quit.
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

} // namespace detail
} // namespace zolte::helper
