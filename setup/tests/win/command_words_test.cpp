/*
 * Runs ZolteSetupHelper.exe as a real process for a table of command lines and compares exit
 * codes. Each run must also leave standard output and error empty, which is why both go to a pipe
 * that is read to its end. The rows share one scratch folder whose payload list names a missing
 * file, so a command that was really dispatched ends with another code than a usage error.
 */
#include "logic/exit_codes.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace zolte::setup;
using namespace zolte::setup::testing;

namespace {

// The code stays -1 when the pipe or the process could not be created.
struct Outcome {
    int code;
    std::string output;
};

// Runs the helper with standard output and error on one pipe, to see that it prints nothing.
Outcome runCapturing(const std::wstring& arguments) {
    // TRUE makes both pipe ends inheritable. The child needs only the write end, so the flag is
    // taken off the read end again below.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return {-1, {}};
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    const std::wstring program = binaryPath(L"ZolteSetupHelper.exe");
    // The quoted program comes first because the child takes the first word as its own name. The
    // string is not const because CreateProcessW may write into the command line it is given.
    std::wstring commandLine = inQuotes(program) + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = nullptr;
    PROCESS_INFORMATION created{};
    // Handle inheritance has to be on for the child to get the pipe. The parent's copy of the
    // write end is closed right afterwards, because while it is open ReadFile would wait forever
    // for more data.
    const BOOL started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                          nullptr, nullptr, &startup, &created);
    ::CloseHandle(writeEnd);
    Outcome outcome{-1, {}};
    if (started) {
        char buffer[4096];
        DWORD read = 0;
        // Reads until the child's end closes, and only then waits for the process: a child blocked
        // on a full pipe would never exit.
        while (::ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0)
            outcome.output.append(buffer, read);
        ::WaitForSingleObject(created.hProcess, INFINITE);
        DWORD code = 0;
        ::GetExitCodeProcess(created.hProcess, &code);
        outcome.code = static_cast<int>(code);
        ::CloseHandle(created.hThread);
        ::CloseHandle(created.hProcess);
    }
    ::CloseHandle(readEnd);
    return outcome;
}

} // namespace

TEST(CommandWords, UsageErrorsAndDispatchThroughTheProgram) {
    ScratchFolder scratch{L"words"};
    writeFile(scratch / L"Inst\\payload.sha256", std::string(64, 'a') + "  missing.dll\n");
    const std::wstring folder = inQuotes(scratch / L"Inst");
    struct Case {
        std::wstring arguments;
        int code;
    };
    // Command words match exactly, case and spaces included, so "VERIFY" and a quoted "verify "
    // are unknown. An empty quoted argument still counts: verify takes it as its second argument
    // and refuses a third. Surplus arguments are ignored by legacy-restore and data but refused by
    // mf-camera-supported. The program given to launch is never created, yet the missing desktop
    // user is what gets reported.
    const Case cases[] = {
        {L"", kExitUsage},
        {L"unknown", kExitUsage},
        {L"VERIFY " + folder, kExitUsage},
        {L"Verify " + folder, kExitUsage},
        {L"\"verify \" " + folder, kExitUsage},
        {L"verify", kExitUsage},
        {L"verify " + folder, kExitFileMismatch},
        {L"verify " + folder + L" \"\"", kExitFileMismatch},
        {L"verify " + folder + L" \"\" extra", kExitUsage},
        {L"clean", kExitUsage},
        {L"clean " + folder + L" a b", kExitUsage},
        // This system's System32 has no sensor group library, so the virtual camera is unavailable.
        {L"mf-camera-supported", kExitChanged},
        {L"mf-camera-supported extra", kExitUsage},
        {L"legacy-restore extra", kExitOk},
        // No shell of a signed-in user in this prefix: the command runs and finds nobody.
        {L"data", kExitNoDesktopUser},
        {L"data extra arguments", kExitNoDesktopUser},
        {L"launch", kExitUsage},
        {L"launch a b", kExitUsage},
        {L"launch " + inQuotes(scratch / L"program.exe"), kExitNoDesktopUser},
        {L"safe-path", kExitUsage},
        {L"in-use", kExitUsage},
    };
    for (const auto& c : cases) {
        const auto outcome = runCapturing(c.arguments);
        EXPECT_EQ(outcome.code, c.code) << zolte::platform::win::narrow(c.arguments);
        EXPECT_EQ(outcome.output, "") << zolte::platform::win::narrow(c.arguments);
    }
}
