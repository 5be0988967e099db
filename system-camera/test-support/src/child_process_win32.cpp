/*
 * Runs a child program on Windows with three anonymous pipes as its standard streams. start()
 * builds one quoted command line, creates the process and starts a reader thread for each output
 * pipe; the threads pass bytes to collect() and call endOfOutput() when the pipe breaks. wait()
 * stores the exit code, after which kill() does nothing and further waits return the stored value.
 */
#include <windows.h>

#include "zolte/testing/child_process.h"

#include <zolte/platform/win/unicode.h>
#include <zolte/platform/win/unique_handle.h>

namespace zolte::testing {

using platform::win::UniqueHandle;

// The process handle is kept until the object goes, so the exit code stays readable and the
// process id is not reused meanwhile.
struct ChildProcess::Os {
    UniqueHandle process;
    UniqueHandle input;
    std::optional<int> exitCode;
};

namespace {

// Quotes an argument the way the C runtime splits command lines.
std::wstring quoted(const std::wstring& argument) {
    // An empty argument must still be quoted, or it would vanish from the child's argument list.
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos)
        return argument;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only before a quote: there each is doubled and one more escapes
        // the quote, so a\"b is written with three backslashes before the quote. Before any other
        // character they are copied as they are.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

} // namespace

std::string selfProgram() {
    wchar_t self[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    return platform::win::narrow(std::wstring_view(self, length));
}

std::string siblingProgram(std::string_view name) {
    std::string path = selfProgram();
    // Keeps the last separator, so the name can be appended directly.
    path.erase(path.find_last_of("\\/") + 1);
    return path + std::string(name) + ".exe";
}

ChildProcess::ChildProcess()
    : m_os(std::make_unique<Os>()) {}

std::unique_ptr<ChildProcess> ChildProcess::start(const std::string& program,
                                                  const std::vector<std::string>& arguments) {
    // Pipe handles are created inheritable for the child's sake; ours are then taken out again,
    // since a child holding the write end of its own input would never see it end.
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    UniqueHandle inRead, inWrite, outRead, outWrite, errRead, errWrite;
    if (!::CreatePipe(inRead.put(), inWrite.put(), &inheritable, 0) ||
        !::CreatePipe(outRead.put(), outWrite.put(), &inheritable, 0) ||
        !::CreatePipe(errRead.put(), errWrite.put(), &inheritable, 0))
        return nullptr;
    // Our ends stay in this process.
    ::SetHandleInformation(inWrite.get(), HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(outRead.get(), HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(errRead.get(), HANDLE_FLAG_INHERIT, 0);

    const std::wstring programW = platform::win::widen(program);
    // The child takes its first argument from the command line, so the program is repeated there
    // although CreateProcessW also gets it separately.
    std::wstring commandLine = quoted(programW);
    for (const auto& a : arguments)
        commandLine += L" " + quoted(platform::win::widen(a));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inRead.get();
    startup.hStdOutput = outWrite.get();
    startup.hStdError = errWrite.get();
    PROCESS_INFORMATION info{};
    // The command line goes in as data() because CreateProcessW may write to that buffer.
    // Inheritance must be TRUE for the three standard handles to reach the child.
    if (!::CreateProcessW(programW.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &info))
        return nullptr;
    ::CloseHandle(info.hThread);

    std::unique_ptr<ChildProcess> child(new ChildProcess());
    child->m_pid = info.dwProcessId;
    child->m_os->process.reset(info.hProcess);
    child->m_os->input = std::move(inWrite);
    // The child now has its own copies. Keeping our write ends open would leave the readers
    // blocked after it ended.
    inRead.reset();
    outWrite.reset();
    errWrite.reset();
    for (auto* pipe : {&outRead, &errRead}) {
        const bool isError = pipe == &errRead;
        // release() hands the pipe to the thread, which closes it, so the handle is not closed a
        // second time when start() returns.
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

ChildProcess::~ChildProcess() {
    // The process must be gone before the joins, as its open pipe ends keep the readers waiting.
    if (!m_os->exitCode) {
        kill();
        (void)wait(std::chrono::seconds(10));
    }
    closeInput();
    for (auto& reader : m_readers)
        reader.join();
}

bool ChildProcess::write(std::string_view bytes) {
    DWORD done = 0;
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
    if (::WaitForSingleObject(m_os->process.get(), static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    ::GetExitCodeProcess(m_os->process.get(), &code);
    // Codes above the int range turn negative: 0xC0000005 becomes -1073741819.
    m_os->exitCode = static_cast<int>(code);
    return m_os->exitCode;
}

bool ChildProcess::interrupt() {
    return false; // console events need a shared console, which tests under Wine do not have
}

void ChildProcess::kill() {
    // 137 equals 128 + 9, the code the POSIX implementation reports after SIGKILL, so tests can
    // expect one value.
    if (!m_os->exitCode)
        ::TerminateProcess(m_os->process.get(), 137);
}

} // namespace zolte::testing
