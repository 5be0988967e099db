/*
 * Runs a helper program found beside the test's own executable and collects its exit code, with
 * process handles on Windows and with posix_spawn and waitpid elsewhere. The constructor launches
 * it, finished() polls, wait() blocks, and the destructor waits too, so a started peer has ended
 * before its object goes. On POSIX finished() and wait() share the stored status, because a child
 * can be collected just once.
 */
#include "peer_process.h"

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace zolte::testing {

#ifdef _WIN32
struct PeerProcess::Impl {
    PROCESS_INFORMATION info{};
    bool ok = false;
};

PeerProcess::PeerProcess(const std::vector<std::string>& args)
    : m_impl(new Impl) {
    wchar_t self[MAX_PATH];
    const DWORD n = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    const auto program =
        std::filesystem::path(std::wstring(self, n)).parent_path() / L"rtc-bridge-test-peer.exe";
    // The arguments are plain words and numbers: joining them with blanks is exact.
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    for (const auto& a : args)
        commandLine += L" " + std::wstring(a.begin(), a.end());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // CreateProcessW may write into the command line, so it gets the string's own mutable buffer.
    m_impl->ok = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &m_impl->info) != FALSE;
}

PeerProcess::~PeerProcess() {
    if (m_impl->ok) {
        // Comes before the handles are closed, since waiting needs the process handle.
        wait();
        ::CloseHandle(m_impl->info.hProcess);
        ::CloseHandle(m_impl->info.hThread);
    }
    delete m_impl;
}

bool PeerProcess::started() const {
    return m_impl->ok;
}

bool PeerProcess::finished() {
    return !m_impl->ok || ::WaitForSingleObject(m_impl->info.hProcess, 0) == WAIT_OBJECT_0;
}

int PeerProcess::wait() {
    if (!m_impl->ok)
        return -1;
    ::WaitForSingleObject(m_impl->info.hProcess, INFINITE);
    DWORD code = 0;
    return ::GetExitCodeProcess(m_impl->info.hProcess, &code) ? static_cast<int>(code) : -1;
}
#else
struct PeerProcess::Impl {
    pid_t pid = -1;
    int status = -1;
    // Set once waitpid has collected the child. Its pid may then be reused, so it must not be
    // waited for again.
    bool reaped = false;
};

PeerProcess::PeerProcess(const std::vector<std::string>& args)
    : m_impl(new Impl) {
    const auto program =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "rtc-bridge-test-peer").string();
    // These pointers borrow from program and args, which both live past the spawn call.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (::posix_spawn(&m_impl->pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        m_impl->pid = -1;
}

PeerProcess::~PeerProcess() {
    wait();
    delete m_impl;
}

bool PeerProcess::started() const {
    return m_impl->pid > 0;
}

bool PeerProcess::finished() {
    if (m_impl->pid <= 0 || m_impl->reaped)
        return true;
    int status = 0;
    // With WNOHANG the result is 0 while the child still runs.
    if (::waitpid(m_impl->pid, &status, WNOHANG) != m_impl->pid)
        return false;
    // An end by signal has no exit code and is stored as -1.
    m_impl->status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    m_impl->reaped = true;
    return true;
}

int PeerProcess::wait() {
    if (m_impl->pid <= 0)
        return -1;
    if (!m_impl->reaped) {
        int status = 0;
        if (::waitpid(m_impl->pid, &status, 0) == m_impl->pid)
            m_impl->status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        m_impl->reaped = true;
    }
    return m_impl->status;
}
#endif

} // namespace zolte::testing
