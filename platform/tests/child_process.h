#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zolte::platform::testing {

// Starts a companion program of the tests (an executable beside the running test, named without its
// extension) in a process of its own.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args);
    // The platform tests' own companion, platform-test-child.
    explicit ChildProcess(const std::vector<std::string>& args)
        : ChildProcess("platform-test-child", args) {}
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    [[nodiscard]] bool started() const;
    // True once the process has ended (does not wait).
    [[nodiscard]] bool finished();
    // Waits for the end and returns the exit code (-1 when it could not be had).
    int wait();

private:
    struct Impl;
    Impl* m_impl;
};

// Runs the companion to its end and returns its exit code.
int runChild(const std::vector<std::string>& args);

// The folder of the running executable.
std::filesystem::path executableFolder();

} // namespace zolte::platform::testing
