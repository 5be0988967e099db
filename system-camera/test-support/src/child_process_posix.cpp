/*
 * Runs a child program on Linux with three pipes as its standard streams. start() spawns it and
 * gives each output pipe a reader thread, which passes what it reads to collect() and calls
 * endOfOutput() when the pipe ends. The caller's thread writes input, signals the child and waits
 * for it. m_os->exitCode ties these together: wait() sets it when it reaps the child, and from
 * then on nothing is sent to that pid.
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

// Passed to the spawn, so the child inherits variables a test has set with setenv.
extern char** environ;

namespace zolte::testing {

struct ChildProcess::Os {
    int input = -1;
    int pidfd = -1;
    // Empty until wait() has reaped the child; until then the pid cannot be given to another
    // process.
    std::optional<int> exitCode;
};

std::string selfProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

std::string siblingProgram(std::string_view name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

ChildProcess::ChildProcess()
    : m_os(std::make_unique<Os>()) {}

std::unique_ptr<ChildProcess> ChildProcess::start(const std::string& program,
                                                  const std::vector<std::string>& arguments) {
    std::array<int, 2> in{}, out{}, err{};
    // Close-on-exec keeps our pipe ends out of the child. If it inherited the write end of its own
    // input, closeInput() would never give it an end of file. The dup2 copies on 0, 1 and 2 do not
    // carry the flag.
    if (::pipe2(in.data(), O_CLOEXEC) != 0 || ::pipe2(out.data(), O_CLOEXEC) != 0 ||
        ::pipe2(err.data(), O_CLOEXEC) != 0)
        return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The child's ends are closed here after the spawn, because a write end left open in this
    // process would keep the readers from ever seeing the end of output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    if (rc != 0) {
        ::close(in[1]);
        ::close(out[0]);
        ::close(err[0]);
        return nullptr;
    }
    std::unique_ptr<ChildProcess> child(new ChildProcess());
    child->m_pid = static_cast<unsigned long>(pid);
    child->m_os->input = in[1];
    child->m_os->pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    for (const auto& [fd, isError] : {std::pair{out[0], false}, std::pair{err[0], true}}) {
        // The thread owns fd and closes it. The bare self pointer stays valid because the
        // destructor joins the readers before the members go.
        child->m_readers.emplace_back([self = child.get(), fd = fd, isError = isError] {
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

ChildProcess::~ChildProcess() {
    // Ending the child first closes its ends of the output pipes, which lets the readers finish
    // and the joins below return.
    if (!m_os->exitCode) {
        kill();
        (void)wait(std::chrono::seconds(10));
    }
    closeInput();
    for (auto& reader : m_readers)
        reader.join();
}

bool ChildProcess::write(std::string_view bytes) {
    if (m_os->input < 0)
        return false;
    ::signal(SIGPIPE, SIG_IGN);
    return ::write(m_os->input, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

void ChildProcess::closeInput() {
    if (m_os->input >= 0)
        ::close(m_os->input);
    // Marks the pipe as closed, so a second call does nothing and write() returns false.
    m_os->input = -1;
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout) {
    if (m_os->exitCode)
        return m_os->exitCode;
    // The child's pidfd turns readable when it ends.
    pollfd p{m_os->pidfd, POLLIN, 0};
    // A time-out leaves exitCode unset, so the caller can wait again.
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0)
        return std::nullopt;
    int status = 0;
    if (::waitpid(static_cast<pid_t>(m_pid), &status, 0) != static_cast<pid_t>(m_pid))
        return std::nullopt;
    // A child that exits with 3 gives 3; one ended by SIGKILL (9) gives 128 + 9 = 137.
    m_os->exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ::close(m_os->pidfd);
    m_os->pidfd = -1;
    return m_os->exitCode;
}

bool ChildProcess::interrupt() {
    return !m_os->exitCode && ::kill(static_cast<pid_t>(m_pid), SIGINT) == 0;
}

void ChildProcess::kill() {
    if (!m_os->exitCode)
        ::kill(static_cast<pid_t>(m_pid), SIGKILL);
}

} // namespace zolte::testing
