/*
 * Starts children with CreateProcessW and waits on the process handle. With captured streams, the
 * child inherits one end of each of three pipes, and a thread per output pipe passes what it reads
 * to collect until the pipe breaks. The exit code is stored at the first successful wait, which
 * also stops later calls to kill from acting.
 */
#include <windows.h>

#include "zolte/testing/child_process.h"

#include <zolte/platform/win/unicode.h>
#include <zolte/platform/win/unique_handle.h>
#include <zolte/platform/windows_argument.h>

namespace zolte::testing {

using platform::win::UniqueHandle;

struct ChildProcess::Os {
    UniqueHandle process;
    UniqueHandle input;
    std::optional<int> exitCode;
};

namespace {

// Our ends and the child's ends of the three standard streams.
struct Pipes {
    UniqueHandle inRead, inWrite, outRead, outWrite, errRead, errWrite;

    bool open() {
        // CreatePipe applies one setting to both ends, so all six start inheritable and this
        // process's three are switched back below. If the child inherited the write end of its own
        // input, closeInput could not give it an end of file.
        SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
        if (!::CreatePipe(inRead.put(), inWrite.put(), &inheritable, 0) ||
            !::CreatePipe(outRead.put(), outWrite.put(), &inheritable, 0) ||
            !::CreatePipe(errRead.put(), errWrite.put(), &inheritable, 0))
            return false;
        // Our ends stay in this process.
        return ::SetHandleInformation(inWrite.get(), HANDLE_FLAG_INHERIT, 0) &&
               ::SetHandleInformation(outRead.get(), HANDLE_FLAG_INHERIT, 0) &&
               ::SetHandleInformation(errRead.get(), HANDLE_FLAG_INHERIT, 0);
    }
};

std::wstring commandLineOf(const std::string& program, const std::vector<std::string>& arguments) {
    // The program comes first, as argv[0], and every part is quoted so that spaces inside an
    // argument do not split it.
    std::string line = platform::quoteWindowsArgument(program);
    for (const auto& a : arguments)
        line += " " + platform::quoteWindowsArgument(a);
    return platform::win::widen(line);
}

} // namespace

std::string selfProgram() {
    wchar_t self[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    return platform::win::narrow(std::wstring_view(self, length));
}

std::string siblingProgram(std::string_view name) {
    std::string path = selfProgram();
    // Keeps the last separator: "C:\bin\t.exe" becomes "C:\bin\", ready for the name. Without a
    // separator npos + 1 is 0, and the whole path is erased.
    path.erase(path.find_last_of("\\/") + 1);
    return path + std::string(name) + ".exe";
}

ChildProcess::ChildProcess()
    : m_os(std::make_unique<Os>()) {}

ChildProcess::~ChildProcess() {
    finish();
}

std::unique_ptr<ChildProcess> ChildProcess::start(const std::string& program,
                                                  const std::vector<std::string>& arguments,
                                                  const ChildOptions& options) {
    Pipes pipes;
    if (options.captureStreams && !pipes.open())
        return nullptr;
    // Needs a buffer of its own, because CreateProcessW may write into the command line. A command
    // line given in the options replaces the quoted one entirely.
    std::wstring commandLine = options.commandLine.value_or(commandLineOf(program, arguments));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (options.captureStreams) {
        // These handles take effect only if the child inherits them, so CreateProcessW below gets
        // TRUE in the same case.
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = pipes.inRead.get();
        startup.hStdOutput = pipes.outWrite.get();
        startup.hStdError = pipes.errWrite.get();
    }
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(platform::win::widen(program).c_str(), commandLine.data(), nullptr, nullptr,
                          options.captureStreams ? TRUE : FALSE, CREATE_UNICODE_ENVIRONMENT,
                          const_cast<wchar_t*>(options.environment), nullptr, &startup, &info))
        return nullptr;
    ::CloseHandle(info.hThread);

    std::unique_ptr<ChildProcess> child(new ChildProcess());
    child->m_pid = info.dwProcessId;
    child->m_os->process.reset(info.hProcess);
    if (!options.captureStreams)
        return child;
    child->m_os->input = std::move(pipes.inWrite);
    child->m_openOutputs = 2;
    // The child's ends stay in `pipes` until start returns. Only after they are closed here and in
    // the child can ReadFile fail and end the reader's loop.
    for (auto* pipe : {&pipes.outRead, &pipes.errRead}) {
        const bool isError = pipe == &pipes.errRead;
        // release hands the handle to the thread, which closes it itself.
        child->m_readers.emplace_back([self = child.get(), h = pipe->release(), isError] {
            char buffer[4096];
            DWORD got = 0;
            while (::ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0)
                self->collect(isError, std::string_view(buffer, got));
            ::CloseHandle(h);
            self->endOfOutput();
        });
    }
    return child;
}

bool ChildProcess::write(std::string_view bytes) {
    DWORD done = 0;
    // Succeeds only if every byte was taken; after closeInput the handle is no longer valid and
    // the result is false.
    return m_os->input.valid() &&
           ::WriteFile(m_os->input.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
           done == bytes.size();
}

void ChildProcess::closeInput() {
    m_os->input.reset();
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout) {
    if (m_os->exitCode)
        return m_os->exitCode;
    // A timeout of -1 ms converts to INFINITE, and 0 only looks.
    if (::WaitForSingleObject(m_os->process.get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    ::GetExitCodeProcess(m_os->process.get(), &code);
    // Codes above the int range turn negative: 0xC0000005 gives -1073741819.
    m_os->exitCode = static_cast<int>(code);
    return m_os->exitCode;
}

bool ChildProcess::interrupt() {
    return false; // console events need a shared console, which tests under Wine do not have
}

void ChildProcess::kill() {
    // 137 equals 128 + 9, the code the POSIX side reports for a child ended by SIGKILL.
    if (!m_os->exitCode)
        ::TerminateProcess(m_os->process.get(), 137);
}

} // namespace zolte::testing
