/*
 * Runs a benchmark program as a child process with a temporary folder of its own, and lets a test
 * see which files and processes the run leaves. The constructor points TMPDIR at that folder only
 * while the child starts. The destructor ends the child first, then whatever else runs below the
 * test, and removes the folder last. Process queries and clean-up cover all descendants of the
 * test process, so two runs alive at once would end each other's processes.
 */
#include "bench_run.h"

#include "end_phase.h"
#include "process_tree.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace keeper = zolte::keeper;

std::string makeFolder() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp overwrites the X's in place, so the returned string
    // holds the real name.
    std::string folder = std::string(base && *base ? base : "/tmp") + "/bench-run-XXXXXX";
    if (!::mkdtemp(folder.data()))
        ADD_FAILURE() << "no temporary folder for the run";
    return folder;
}

// Ends every process below the test, reaping what it adopted.
void endEverythingBelow() {
    const pid_t self = ::getpid();
    keeper::ProcessesBelow below;
    below.list = [self] {
        // Stops at 0 (children still running) as well as at -1 (no children left), so it doesn't
        // block. It takes any child's exit status, hence the destructor waits for its own child
        // beforehand.
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        return keeper::descendantsOf(self);
    };
    below.signal = [self](pid_t pid, int signal) { keeper::signalDescendant(pid, self, signal); };
    below.now = [] { return keeper::ProcessesBelow::Clock::now(); };
    below.waitAtMost = [](std::chrono::milliseconds most) { std::this_thread::sleep_for(most); };
    const keeper::EndPhaseResult end = keeper::endEverythingBelow(below);
    EXPECT_TRUE(end.left.empty()) << "processes the test could not end";
}

} // namespace

std::vector<BenchProgram> benchPrograms() {
    std::vector<BenchProgram> programs{{"startup", ZOLTE_STARTUP_BENCH}};
#ifdef ZOLTE_SESSION_BENCH
    programs.push_back({"session", ZOLTE_SESSION_BENCH});
#endif
    return programs;
}

// A name added here also needs an entry in the command-line test's option map, whose at() throws
// otherwise.
std::vector<BenchProgram> commandLinePrograms() {
    std::vector<BenchProgram> programs = benchPrograms();
    programs.push_back({"send-backlog", ZOLTE_SEND_BACKLOG_BENCH});
    return programs;
}

BenchRun::BenchRun(const BenchProgram& program, const std::vector<std::string>& arguments)
    : m_folder(makeFolder()) {
    // Orphans of the run come to the test, which sees them and ends them.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const char* before = std::getenv("TMPDIR");
    // Copied because the setenv below may invalidate the pointer from getenv.
    const std::string testFolder = before ? before : "";
    ::setenv("TMPDIR", m_folder.c_str(), 1);
    m_process = zolte::testing::ChildProcess::start(program.path, arguments);
    if (testFolder.empty())
        ::unsetenv("TMPDIR");
    else
        ::setenv("TMPDIR", testFolder.c_str(), 1);
    if (!m_process)
        ADD_FAILURE() << "cannot start " << program.path;
}

BenchRun::~BenchRun() {
    if (m_process) {
        m_process->kill();
        (void)m_process->wait();
    }
    endEverythingBelow();
    m_process.reset(); // its output ends once nothing it left holds it
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::vector<std::string> BenchRun::leftFiles() const {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, error))
        files.push_back(entry.path().filename().string());
    return files;
}

std::vector<std::string> BenchRun::processesBelow() {
    std::vector<std::string> names;
    for (const keeper::Process& process : keeper::descendantsOf(::getpid()))
        names.push_back(process.name);
    return names;
}

// Looks every 100 ms, so a shorter-lived process can be missed. False means the limit passed, the
// child finished or it never started.
bool BenchRun::waitForProcess(const std::vector<std::string>& names, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end && m_process && !m_process->finished()) {
        for (const std::string& running : processesBelow())
            if (std::find(names.begin(), names.end(), running) != names.end())
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}
