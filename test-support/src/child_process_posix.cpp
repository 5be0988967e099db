/*
 * Starts children with posix_spawn and tracks each through a pidfd, which lets wait have a time
 * limit. With captured streams, three pipes join parent and child, and one thread per output pipe
 * reads until its end and passes the bytes to collect. The exit code is stored once the child is
 * reaped, and from then on wait answers from it and no signal is sent.
 */
#include "zolte/testing/child_process.h"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace zolte::testing {

struct ChildProcess::Os {
    int input = -1;
    int pidfd = -1;
    std::optional<int> exitCode;
};

namespace {

// The three pipes of a child with captured streams: [0] its standard input, [1] output, [2] error.
struct Pipes {
    std::array<std::array<int, 2>, 3> ends{{{-1, -1}, {-1, -1}, {-1, -1}}};

    bool open() {
        // O_CLOEXEC keeps these descriptors out of the started programs; the dup2 actions in start
        // make copies without that flag. On failure some pipes may be open already, so the caller
        // runs closeAll.
        for (auto& pipe : ends)
            if (::pipe2(pipe.data(), O_CLOEXEC) != 0)
                return false;
        return true;
    }
    void closeChildEnds() {
        closeEnd(ends[0][0]);
        closeEnd(ends[1][1]);
        closeEnd(ends[2][1]);
    }
    void closeAll() {
        for (auto& pipe : ends)
            for (int& fd : pipe)
                closeEnd(fd);
    }
    static void closeEnd(int& fd) {
        if (fd >= 0)
            ::close(fd);
        // Marking the end as closed lets closeAll follow closeChildEnds without closing a number
        // that has since been reused.
        fd = -1;
    }
};

} // namespace

std::string selfProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

std::string siblingProgram(std::string_view name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

ChildProcess::ChildProcess()
    : m_os(std::make_unique<Os>()) {}

ChildProcess::~ChildProcess() {
    finish();
}

std::unique_ptr<ChildProcess> ChildProcess::start(const std::string& program,
                                                  const std::vector<std::string>& arguments,
                                                  const ChildOptions& options) {
    Pipes pipes;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.captureStreams) {
        if (!pipes.open()) {
            pipes.closeAll();
            posix_spawn_file_actions_destroy(&actions);
            return nullptr;
        }
        posix_spawn_file_actions_adddup2(&actions, pipes.ends[0][0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pipes.ends[1][1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pipes.ends[2][1], STDERR_FILENO);
    }
    // The array points into the caller's strings, which stay alive until posix_spawn returns.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copies of the child's ends, or the readers would never see the end
    // of the output.
    pipes.closeChildEnds();
    if (rc != 0) {
        pipes.closeAll();
        return nullptr;
    }
    std::unique_ptr<ChildProcess> child(new ChildProcess());
    child->m_pid = static_cast<unsigned long>(pid);
    child->m_os->pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (!options.captureStreams)
        return child;
    // Pipes has no destructor, so ownership moves by hand: the -1 left behind marks the end as
    // taken.
    child->m_os->input = std::exchange(pipes.ends[0][1], -1);
    child->m_openOutputs = 2;
    for (const bool isError : {false, true}) {
        const int fd = std::exchange(pipes.ends[isError ? 2 : 1][0], -1);
        child->m_readers.emplace_back([self = child.get(), fd, isError] {
            char buffer[4096];
            ssize_t got;
            while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
                self->collect(isError, std::string_view(buffer, static_cast<std::size_t>(got)));
            ::close(fd);
            self->endOfOutput();
        });
    }
    return child;
}

bool ChildProcess::write(std::string_view bytes) {
    // With SIGPIPE ignored, writing to a child that has closed its input returns an error, and so
    // false, instead of ending this process. A partial write also counts as failure.
    if (m_os->input < 0)
        return false;
    ::signal(SIGPIPE, SIG_IGN);
    return ::write(m_os->input, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

void ChildProcess::closeInput() {
    if (m_os->input >= 0)
        ::close(m_os->input);
    m_os->input = -1;
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout) {
    // A child can be reaped only once, so later calls must use the stored code.
    if (m_os->exitCode)
        return m_os->exitCode;
    // The child's pidfd turns readable when it ends.
    pollfd p{m_os->pidfd, POLLIN, 0};
    // A timeout of 0 only looks, and a negative one waits without limit.
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0)
        return std::nullopt;
    int status = 0;
    if (::waitpid(static_cast<pid_t>(m_pid), &status, 0) != static_cast<pid_t>(m_pid))
        return std::nullopt;
    // A child ended by a signal reports 128 plus its number, so SIGKILL (9) gives 137.
    m_os->exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ::close(m_os->pidfd);
    m_os->pidfd = -1;
    return m_os->exitCode;
}

bool ChildProcess::interrupt() {
    // Until it is reaped, an ended child keeps its process id, so the signal cannot reach an
    // unrelated process. After that the id may be reused, hence the check.
    return !m_os->exitCode && ::kill(static_cast<pid_t>(m_pid), SIGINT) == 0;
}

void ChildProcess::kill() {
    if (!m_os->exitCode)
        ::kill(static_cast<pid_t>(m_pid), SIGKILL);
}

} // namespace zolte::testing
