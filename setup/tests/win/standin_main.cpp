// A stand-in for the programs the launcher and the setup helper start (the client, a desktop shell, a running
// client found by in-use). Steered by files beside its own copy, so its command line stays exactly what the
// program under test gave it:
//   <own path>.record  written: own path, command line, working folder and the Qt variables it sees;
//   <own path>.event   if present, names an event that is set once the record is written;
//   <own path>.wait    if present, the stand-in stays until it is ended.
#include <windows.h>

#include "logic/launcher_rules.h"
#include "zolte/platform/win/unicode.h"

#include <string>

namespace {

std::string readSmallFile(const std::wstring& path) {
    HANDLE file =
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    char buffer[512];
    DWORD read = 0;
    ::ReadFile(file, buffer, sizeof buffer, &read, nullptr);
    ::CloseHandle(file);
    return std::string(buffer, read);
}

void writeRecord(const std::wstring& ownPath) {
    std::string record = "module=" + zolte::platform::win::narrow(ownPath) + "\n";
    record += "commandLine=" + zolte::platform::win::narrow(::GetCommandLineW()) + "\n";
    wchar_t folder[32768];
    const DWORD folderLength = ::GetCurrentDirectoryW(32768, folder);
    record += "cwd=" + zolte::platform::win::narrow(std::wstring_view(folder, folderLength)) + "\n";
    for (const auto name : zolte::setup::kClearedClientVariables) {
        wchar_t value[32768];
        const DWORD length = ::GetEnvironmentVariableW(std::wstring(name).c_str(), value, 32768);
        record += zolte::platform::win::narrow(name) +
                  (length == 0 && ::GetLastError() == ERROR_ENVVAR_NOT_FOUND
                       ? std::string(" unset")
                       : "=" + zolte::platform::win::narrow(std::wstring_view(value, length)));
        record += "\n";
    }
    const std::wstring temporary = ownPath + L".record.tmp";
    HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    ::CloseHandle(file);
    ::MoveFileExW(temporary.c_str(), (ownPath + L".record").c_str(), MOVEFILE_REPLACE_EXISTING);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    wchar_t own[32768];
    const DWORD ownLength = ::GetModuleFileNameW(nullptr, own, 32768);
    const std::wstring ownPath(own, ownLength);
    writeRecord(ownPath);
    if (const std::string eventName = readSmallFile(ownPath + L".event"); !eventName.empty()) {
        HANDLE event = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, eventName.c_str());
        if (event) {
            ::SetEvent(event);
            ::CloseHandle(event);
        }
    }
    if (::GetFileAttributesW((ownPath + L".wait").c_str()) != INVALID_FILE_ATTRIBUTES)
        ::Sleep(INFINITE); // ended by the test
    return 0;
}
