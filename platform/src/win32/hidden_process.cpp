/*
 * Starts a program with no visible window and returns its process id at once, or nullopt when it
 * cannot be started.
 */
#include "zolte/platform/hidden_process.h"

#include <windows.h>

#include "zolte/platform/win/unicode.h"
#include "zolte/platform/windows_argument.h"

namespace zolte::platform {

std::optional<std::uint32_t> startHiddenDetached(const std::filesystem::path& program,
                                                 const std::vector<std::string>& arguments) {
    const std::wstring application = program.wstring();
    // The program's own path goes first, because Windows programs take the first item of the
    // command line as their name.
    std::string line = quoteWindowsArgument(win::narrow(application));
    for (const std::string& argument : arguments)
        line += ' ' + quoteWindowsArgument(argument);
    // Not const: CreateProcessW may write into the command line buffer.
    std::wstring commandLine = win::widen(line);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    // SW_HIDE asks a windowed program to start hidden; CREATE_NO_WINDOW below does the same for a
    // console.
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                          nullptr, nullptr, &startup, &process))
        return std::nullopt;
    // Detached: nothing waits for it, so its handles are not kept.
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return static_cast<std::uint32_t>(process.dwProcessId);
}

} // namespace zolte::platform
