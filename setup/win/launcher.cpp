/*
 * Starts the client program of the version that the active-version file names, passing on an
 * optional link. LauncherMain goes through its checks in a fixed order and returns a different
 * exit code for each way of stopping; only a running installer and an unusable version file also
 * show a notice. Showing notices and finding the launcher's own path go through LauncherHost.
 */
#include "win/launcher.h"

#include <windows.h>

#include "logic/exit_codes.h"
#include "logic/launcher_rules.h"
#include "logic/path_text.h"
#include "zolte/platform/win/unique_handle.h"

#include <shellapi.h>

namespace zolte::setup {

namespace {

using platform::win::UniqueHandle;

bool installerRunning() {
    UniqueHandle mutex(::OpenMutexW(SYNCHRONIZE, FALSE, std::wstring(kInstallerMutexName).c_str()));
    // Access denied also means it exists: the installer may run elevated.
    return mutex.valid() || ::GetLastError() == ERROR_ACCESS_DENIED;
}

std::optional<std::string> readActiveVersion(const std::wstring& root) {
    const std::wstring path = joinPath(root, kActiveVersionFile);
    UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return std::nullopt;
    std::string start;
    char buffer[kActiveVersionReadLimit];
    // ReadFile may deliver less than asked, so reading goes on until a line break, the end of the
    // file or the limit. `wanted` shrinks by what is already held, so neither `buffer` nor `start`
    // can exceed kActiveVersionReadLimit.
    while (start.size() < kActiveVersionReadLimit && start.find('\n') == std::string::npos) {
        DWORD read = 0;
        const auto wanted = static_cast<DWORD>(kActiveVersionReadLimit - start.size());
        if (!::ReadFile(file.get(), buffer, wanted, &read, nullptr))
            return std::nullopt;
        if (read == 0)
            break;
        start.append(buffer, read);
    }
    return activeVersionFromFileStart(start);
}

// A regular file, links followed; anything that cannot be examined does not count.
bool isRegularFile(const std::wstring& path) {
    UniqueHandle file(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    // Folders open too because of the backup flag, so the attribute test has to reject them; the
    // FILE_TYPE_DISK test rejects devices and pipes.
    return file.valid() && ::GetFileType(file.get()) == FILE_TYPE_DISK &&
           ::GetFileInformationByHandle(file.get(), &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

LauncherNoticeText noticeText(LauncherNotice notice) {
    switch (notice) {
    case LauncherNotice::InstallationInProgress:
        return {L"Zolte", L"Zolte 正在安装或更新，请完成后再打开。", MB_OK | MB_ICONINFORMATION};
    case LauncherNotice::InstallationIncomplete:
        // Leaves the switch for the shared return below, which also serves a value outside the
        // enumeration.
        break;
    }
    return {L"Zolte", L"安装信息不完整，请重新运行 Zolte 安装程序。", MB_OK | MB_ICONWARNING};
}

int LauncherMain(std::wstring_view argumentText, const LauncherHost& host) {
    // No value means the argument is refused; an empty link is accepted and later starts the
    // client without parameters.
    const auto link = promotionLinkArgument(argumentText);
    if (!link)
        return kLauncherUsage;
    // Comes before the version file is read, so that no version is picked while an installation
    // may be changing it.
    if (installerRunning()) {
        host.notify(LauncherNotice::InstallationInProgress);
        return kLauncherInstalling;
    }
    const auto ownPath = host.ownPath();
    if (!ownPath)
        return kLauncherNoOwnPath;
    const std::wstring root(parentPathOf(*ownPath));
    const auto version = readActiveVersion(root);
    if (!version) {
        host.notify(LauncherNotice::InstallationIncomplete);
        return kLauncherBadVersionFile;
    }
    const std::wstring versionFolder =
        joinPath(joinPath(root, kVersionsFolder), std::wstring(version->begin(), version->end()));
    const std::wstring client = joinPath(versionFolder, kClientProgram);
    if (!isRegularFile(client))
        return kLauncherNoClient;

    ::SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    // Removed from the launcher's own environment because the client inherits it; this has to
    // happen before the start below.
    for (const auto name : kClearedClientVariables)
        ::SetEnvironmentVariableW(std::wstring(name).c_str(), nullptr);

    // The structure only borrows its strings, so `client`, `versionFolder` and `link` must outlive
    // the ShellExecuteExW call.
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_NOCLOSEPROCESS;
    execute.lpFile = client.c_str();
    execute.lpParameters = link->empty() ? nullptr : link->c_str();
    execute.lpDirectory = versionFolder.c_str();
    execute.nShow = SW_SHOWNORMAL;
    if (!::ShellExecuteExW(&execute))
        return kLauncherStartFailed;
    // SEE_MASK_NOCLOSEPROCESS makes the caller owner of the process handle, which can be null even
    // after a successful start. Closing it does not affect the client.
    if (execute.hProcess)
        ::CloseHandle(execute.hProcess);
    return kLauncherStarted;
}

} // namespace zolte::setup
