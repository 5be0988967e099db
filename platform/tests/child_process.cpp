/*
 * Starts a program that lies beside the running executable, and lets the caller poll for its end
 * or wait for its exit code. A Windows half and a POSIX half implement the same class, each with
 * its own Impl. In both, the destructor waits for the child before it frees the Impl, so
 * destroying the object can block. A child that could not be started counts as finished, and its
 * exit code is -1.
 */
#include "child_process.h"

#ifdef _WIN32
#include <windows.h>

#include "zolte/platform/win/unicode.h"
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
// POSIX leaves this declaration to the program; the child is started with this process's
// environment.
extern char** environ;
#endif

namespace zolte::platform::testing {

#ifdef _WIN32
struct ChildProcess::Impl {
    PROCESS_INFORMATION info{};
    bool ok = false;
};

std::filesystem::path executableFolder() {
    wchar_t buffer[MAX_PATH];
    const DWORD n = ::GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    return std::filesystem::path(std::wstring(buffer, n)).parent_path();
}

ChildProcess::ChildProcess(const std::string& name, const std::vector<std::string>& args)
    : m_impl(new Impl) {
    const auto program = executableFolder() / (win::widen(name) + L".exe");
    // The arguments here never contain quotes or spaces: plain joining is exact.
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    // With the arguments "a" and "b" the line becomes the quoted program path followed by a b.
    for (const auto& a : args)
        commandLine += L" " + win::widen(a);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // CreateProcessW may write into its command line, hence the mutable data() instead of c_str().
    m_impl->ok = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &m_impl->info) != FALSE;
}

ChildProcess::~ChildProcess() {
    if (m_impl->ok) {
        wait();
        ::CloseHandle(m_impl->info.hProcess);
        ::CloseHandle(m_impl->info.hThread);
    }
    delete m_impl;
}

bool ChildProcess::started() const {
    return m_impl->ok;
}

bool ChildProcess::finished() {
    // A timeout of zero only asks for the state. A failed start reports true, so a polling loop
    // still ends.
    return !m_impl->ok || ::WaitForSingleObject(m_impl->info.hProcess, 0) == WAIT_OBJECT_0;
}

int ChildProcess::wait() {
    if (!m_impl->ok)
        return -1;
    ::WaitForSingleObject(m_impl->info.hProcess, INFINITE);
    DWORD code = 0;
    // An exit code of 0xFFFFFFFF also comes out as -1, the same value as a failure.
    return ::GetExitCodeProcess(m_impl->info.hProcess, &code) ? static_cast<int>(code) : -1;
}
#else
struct ChildProcess::Impl {
    pid_t pid = -1;
    int status = -1;
    // waitpid hands out a child's status once. After that the result is answered from status, and
    // the pid must not be waited for again because the system may reuse it.
    bool reaped = false;
};

std::filesystem::path executableFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

ChildProcess::ChildProcess(const std::string& name, const std::vector<std::string>& args)
    : m_impl(new Impl) {
    const auto program = (executableFolder() / name).string();
    std::vector<char*> argv;
    // posix_spawn takes pointers to non-const characters but leaves the strings alone. They belong
    // to program and args, which outlive the call.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The pid is unspecified after a failed spawn, so -1 is put back for the other methods to
    // test.
    if (::posix_spawn(&m_impl->pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        m_impl->pid = -1;
}

ChildProcess::~ChildProcess() {
    wait();
    delete m_impl;
}

bool ChildProcess::started() const {
    return m_impl->pid > 0;
}

bool ChildProcess::finished() {
    if (m_impl->pid <= 0 || m_impl->reaped)
        return true;
    int status = 0;
    // With WNOHANG the call returns 0 while the child still runs.
    if (::waitpid(m_impl->pid, &status, WNOHANG) != m_impl->pid)
        return false;
    // A child ended by a signal has no exit code and is recorded as -1.
    m_impl->status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    m_impl->reaped = true;
    return true;
}

int ChildProcess::wait() {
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

int runChild(const std::vector<std::string>& args) {
    ChildProcess child(args);
    return child.wait();
}

} // namespace zolte::platform::testing
