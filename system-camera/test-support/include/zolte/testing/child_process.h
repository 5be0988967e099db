#pragma once

// Test support: runs a helper program as a child with piped standard streams, as the client does, so
// tests can drive its standard input, read its output lines and collect its exit code.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zolte::testing {

// The program `name` beside the running test executable (".exe" added on Windows).
[[nodiscard]] std::string siblingProgram(std::string_view name);
// The running test executable itself, for tests that start a copy of it as a stand-in peer.
[[nodiscard]] std::string selfProgram();

class ChildProcess {
public:
    // Starts `program` with `arguments` (not including the program itself); null when it cannot start.
    static std::unique_ptr<ChildProcess> start(const std::string& program,
                                               const std::vector<std::string>& arguments);
    ~ChildProcess(); // kills a child still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    [[nodiscard]] unsigned long pid() const noexcept { return m_pid; }
    // Writes to the child's standard input; false when the pipe is closed.
    bool write(std::string_view bytes);
    void closeInput();
    // The next complete standard-output line (without its line end); nullopt on time-out or end of output.
    [[nodiscard]] std::optional<std::string> readLine(std::chrono::milliseconds timeout);
    // Everything the child wrote to standard error so far.
    [[nodiscard]] std::string errorText();
    // Standard output not yet taken as lines, including a last line without a line end.
    [[nodiscard]] std::string pendingOutput();
    // The exit code once the child has ended within the time-out.
    [[nodiscard]] std::optional<int> wait(std::chrono::milliseconds timeout);
    void kill();
    // A console interrupt (SIGINT); false where none can be sent (Windows tests have no console).
    bool interrupt();

private:
    struct Os;
    ChildProcess();
    void collect(bool standardError, std::string_view bytes);
    void endOfOutput();

    std::unique_ptr<Os> m_os;
    unsigned long m_pid = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_lines;
    std::string m_partial;
    std::string m_error;
    int m_openOutputs = 2;
    std::vector<std::thread> m_readers;
};

} // namespace zolte::testing
