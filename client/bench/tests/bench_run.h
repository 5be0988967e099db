#pragma once

// A benchmark run by a test: started with a temporary folder of the test's own (TMPDIR), the test adopting
// whatever the run leaves running, so that what a run leaves behind shows and is ended afterwards.

#include "zolte/testing/child_process.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

struct BenchProgram {
    std::string name;
    std::string path;
};

// The benchmarks this build has that start the client.
[[nodiscard]] std::vector<BenchProgram> benchPrograms();
// Those and the send-backlog benchmark, which starts no client: the ones whose command line is checked.
[[nodiscard]] std::vector<BenchProgram> commandLinePrograms();

class BenchRun {
public:
    BenchRun(const BenchProgram& program, const std::vector<std::string>& arguments);
    // Ends the run and all it left, and removes the temporary folder.
    ~BenchRun();
    BenchRun(const BenchRun&) = delete;
    BenchRun& operator=(const BenchRun&) = delete;

    [[nodiscard]] zolte::testing::ChildProcess& process() { return *m_process; }
    // What the run left in its temporary folder.
    [[nodiscard]] std::vector<std::string> leftFiles() const;
    // The processes below the test (what the run still runs, and what it left running), by name.
    [[nodiscard]] static std::vector<std::string> processesBelow();
    // Waits until a process with one of `names` (as the kernel keeps them: 15 characters at most) runs
    // below the test; false after `limit` or when the run ended.
    [[nodiscard]] bool waitForProcess(const std::vector<std::string>& names, std::chrono::milliseconds limit);

private:
    std::string m_folder;
    std::unique_ptr<zolte::testing::ChildProcess> m_process;
};
