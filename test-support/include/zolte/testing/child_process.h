#pragma once

// Test support: runs a program as a child of the test, as the client starts its helpers. With captured
// streams the test drives the child's standard input, reads its output lines and collects its exit code;
// otherwise the child shares the test's own streams, so what it writes shows in the test's log.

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
// The running test executable itself, for tests that start a copy of it in a helper role (test_main.h).
[[nodiscard]] std::string selfProgram();

// Long enough for any child of a test to end; the test's own ctest time-out is the real bound.
inline constexpr std::chrono::milliseconds kChildRunLimit{120000};

struct ChildOptions {
    // Pipes for standard input, output and error; false: the child inherits the test's streams.
    bool captureStreams = true;
#ifdef _WIN32
    // Exactly this command line, instead of one made from the program and its arguments.
    std::optional<std::wstring> commandLine;
    // An environment block (CREATE_UNICODE_ENVIRONMENT) instead of the test's own environment.
    const wchar_t* environment = nullptr;
#endif
};

// A child that shares the test's streams.
[[nodiscard]] inline ChildOptions sharedStreams() {
    ChildOptions options;
    options.captureStreams = false;
    return options;
}

class ChildProcess {
public:
    // Starts `program` with `arguments` (not including the program itself); null when it cannot start.
    // On Windows each argument is quoted as the shipped programs quote theirs.
    static std::unique_ptr<ChildProcess> start(const std::string& program,
                                               const std::vector<std::string>& arguments,
                                               const ChildOptions& options = {});
    ~ChildProcess(); // kills a child still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    [[nodiscard]] unsigned long pid() const noexcept { return m_pid; }
    // Writes to the child's standard input; false when the pipe is closed or was never made.
    bool write(std::string_view bytes);
    void closeInput();
    // The next complete standard-output line (without its line end); nullopt on time-out or end of output.
    [[nodiscard]] std::optional<std::string> readLine(std::chrono::milliseconds timeout);
    // Everything the child wrote to standard error so far.
    [[nodiscard]] std::string errorText();
    // Standard output not yet taken as lines, including a last line without a line end.
    [[nodiscard]] std::string pendingOutput();
    // The exit code once the child has ended within the time-out.
    [[nodiscard]] std::optional<int> wait(std::chrono::milliseconds timeout = kChildRunLimit);
    // True once the child has ended; does not wait.
    [[nodiscard]] bool finished() { return wait(std::chrono::milliseconds(0)).has_value(); }
    void kill();
    // A console interrupt (SIGINT); false where none can be sent (Windows tests have no console).
    bool interrupt();

private:
    struct Os;
    ChildProcess();
    // Ends a child still running and collects its streams; the destructor's work.
    void finish();
    void collect(bool standardError, std::string_view bytes);
    void endOfOutput();

    std::unique_ptr<Os> m_os;
    unsigned long m_pid = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_lines;
    std::string m_partial;
    std::string m_error;
    int m_openOutputs = 0;
    std::vector<std::thread> m_readers;
};

// A stand-in parent: a copy of the running test in the built-in role kWaitForInput (test_main.h), which
// lives until its standard input is closed.
[[nodiscard]] std::unique_ptr<ChildProcess> startStandInParent();

// Runs a program to its end; its exit code, or nullopt when it could not start or outlived the limit.
[[nodiscard]] std::optional<int> runToEnd(const std::string& program,
                                          const std::vector<std::string>& arguments,
                                          const ChildOptions& options = {});

} // namespace zolte::testing
