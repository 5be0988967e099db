#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zolte::platform::testing {

// Starts the test's companion program (platform-test-child, beside the test executable) in its own process.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& args);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    [[nodiscard]] bool started() const;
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
