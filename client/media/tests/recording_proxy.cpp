// Stands between the supervisor and a real helper program: starts $ZOLTE_TEST_PROXY_TARGET with the same
// arguments, passes every standard-input line on to it and records it like the stand-in helpers do
// (<ZOLTE_TEST_HELPER_LOG>/<name>.log: "args ...", "in <line>", "exit <code>"). The real program's output
// goes straight to the supervisor, so what the supervisor reads is the real program's own.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

void record(const std::string& name, const std::string& line) {
    const char* dir = std::getenv("ZOLTE_TEST_HELPER_LOG");
    std::ofstream(std::string(dir ? dir : ".") + "/" + name + ".log", std::ios::app) << line << '\n';
}

bool writeAll(int fd, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const auto n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string name = argv[0];
    name = name.substr(name.find_last_of('/') + 1);
    const char* target = std::getenv("ZOLTE_TEST_PROXY_TARGET");
    if (!target)
        return 70;
    std::string args = "args";
    for (int i = 1; i < argc; ++i)
        args += std::string(" ") + argv[i];
    record(name, args);

    std::signal(SIGPIPE, SIG_IGN);
    int input[2];
    if (::pipe(input) != 0)
        return 71;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    std::vector<char*> childArgs(argv, argv + argc);
    childArgs[0] = const_cast<char*>(target);
    childArgs.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, target, &actions, nullptr, childArgs.data(), environ) != 0)
        return 72;
    ::close(input[0]);

    // The proxy ends with the real program, whether its input ended or it stopped by itself.
    std::thread([name, child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        record(name, "exit " + std::to_string(code));
        std::_Exit(code);
    }).detach();

    std::string line;
    while (std::getline(std::cin, line)) {
        record(name, "in " + line);
        if (!writeAll(input[1], line + "\n"))
            break;
    }
    ::close(input[1]); // the real program sees the end of its input too
    for (;;)
        ::pause();
}
