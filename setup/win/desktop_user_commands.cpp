/*
 * Acts for the signed-in desktop user instead of the account this process runs under: it starts a
 * program, or removes that user's data folders and registry key. Both commands first need the
 * token from AcquireDesktopUserToken and stop without one. The launch hands over the token with an
 * environment built from it. The removal expands the folder variables through the token, checks
 * and deletes each tree, and reaches the registry key through the user's SID.
 */
#include "logic/exit_codes.h"
#include "logic/path_text.h"
#include "win/desktop_user.h"
#include "win/file_tree.h"
#include "win/safe_path.h"
#include "win/win32_support.h"

#include <array>
#include <sddl.h>
#include <userenv.h>
#include <vector>

namespace zolte::setup {

namespace {

using platform::win::UniqueHandle;

constexpr DWORD kExpansionCapacity = 32768;
constexpr std::array<const wchar_t*, 2> kUserFolderVariables = {L"%LOCALAPPDATA%", L"%APPDATA%"};
constexpr std::wstring_view kUserDataFolder = L"Zolte\\Zolte";
constexpr const wchar_t* kUserRegistryKey = L"Software\\Zolte\\Zolte";

// Owns the environment block for the length of a launch. If it cannot be built the pointer stays
// null, and the launch goes on with the default environment of the process call.
class EnvironmentBlock {
public:
    explicit EnvironmentBlock(HANDLE token) {
        // FALSE keeps the variables of this process out of the block.
        if (!::CreateEnvironmentBlock(&m_block, token, FALSE))
            m_block = nullptr;
    }
    ~EnvironmentBlock() {
        if (m_block)
            ::DestroyEnvironmentBlock(m_block);
    }
    EnvironmentBlock(const EnvironmentBlock&) = delete;
    EnvironmentBlock& operator=(const EnvironmentBlock&) = delete;
    [[nodiscard]] void* get() const { return m_block; }

private:
    void* m_block = nullptr;
};

DWORD tokenSessionId(HANDLE token) {
    DWORD session = 0;
    DWORD size = 0;
    if (!::GetTokenInformation(token, TokenSessionId, &session, sizeof session, &size))
        return 0;
    return session;
}

// The user's expansion of a folder variable; empty when it fails or does not give an absolute path
// (an unset variable stays as "%NAME%", which would otherwise name a folder below the current one).
std::wstring expandForUser(HANDLE token, const wchar_t* variable) {
    std::wstring expanded(kExpansionCapacity, L'\0');
    if (!::ExpandEnvironmentStringsForUserW(token, variable, expanded.data(), kExpansionCapacity))
        return {};
    // The buffer was sized to full capacity, so it is cut at the terminator before its length is
    // used.
    expanded.resize(std::wcslen(expanded.c_str()));
    // The third character must be a separator: C:\Users passes, while C:data, which depends on the
    // current folder of the drive, does not. An unexpanded %APPDATA% has a P there and is refused
    // as well.
    const bool absolute =
        !rootNameOf(expanded).empty() && expanded.size() > 2 && isPathSeparator(expanded[2]);
    // A profile folder may be redirected to a network share, which has no drive letter.
    const bool share = expanded.starts_with(L"\\\\");
    return absolute || share ? expanded : std::wstring();
}

} // namespace

int LaunchAsDesktopUser(const std::wstring& program) {
    const UniqueHandle token = AcquireDesktopUserToken();
    if (!token.valid())
        return kExitNoDesktopUser;
    const EnvironmentBlock environment(token.get());
    // The quotes keep a path with spaces together as the first argument of the new program.
    std::wstring commandLine = L"\"" + program + L"\"";
    const std::wstring_view folder = parentPathOf(program);
    // A bare program name has no folder part: it starts in the system's default folder for the user.
    const std::wstring workingFolder(folder);
    wchar_t desktop[] = L"winsta0\\default";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktop;
    PROCESS_INFORMATION created{};
    const LPCWSTR directory = workingFolder.empty() ? nullptr : workingFolder.c_str();
    // CreateProcessWithTokenW starts the program in the caller's session whatever the token says,
    // so it serves only when both sessions match. Otherwise CreateProcessAsUserW is used, which
    // follows the token's session. The Unicode flag is needed because CreateEnvironmentBlock
    // produces wide text.
    const BOOL started = tokenSessionId(token.get()) == ownSessionId()
                             ? ::CreateProcessWithTokenW(token.get(), LOGON_WITH_PROFILE, program.c_str(),
                                                         commandLine.data(), CREATE_UNICODE_ENVIRONMENT,
                                                         environment.get(), directory, &startup, &created)
                             : ::CreateProcessAsUserW(token.get(), program.c_str(), commandLine.data(),
                                                      nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                                                      environment.get(), directory, &startup, &created);
    if (!started)
        return kExitLaunchFailed;
    ::CloseHandle(created.hThread);
    ::CloseHandle(created.hProcess);
    return kExitOk;
}

bool RemoveDirectoryTreeChecked(const std::wstring& folder) {
    if (entryAttributes(folder) == INVALID_FILE_ATTRIBUTES)
        return true;
    if (!IsSafePath(folder))
        return false;
    // The whole tree is walked before the first deletion, so a link found deep inside leaves the
    // tree complete, not half removed.
    const bool noLinks =
        walkTree(folder, [](const TreeEntry& entry) { return !isReparsePoint(entry.attributes); });
    if (!noLinks)
        return false;
    return removeTree(folder) == ERROR_SUCCESS;
}

int RemoveUserData() {
    const UniqueHandle token = AcquireDesktopUserToken();
    if (!token.valid())
        return kExitNoDesktopUser;

    // The SID pointer refers into this buffer, so the buffer must live until the conversion is
    // done. This comes before any deletion: when the SID is missing, nothing has been touched.
    const std::vector<BYTE> user = readTokenUser(token.get());
    LocalMemory<wchar_t*> sidText;
    if (user.empty() ||
        !::ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid, sidText.put()))
        return kExitNoUserSid;

    // Both folders and the key are always attempted; one failure does not spare the rest.
    bool allRemoved = true;
    for (const wchar_t* variable : kUserFolderVariables) {
        const std::wstring base = expandForUser(token.get(), variable);
        if (base.empty() || !RemoveDirectoryTreeChecked(joinPath(base, kUserDataFolder)))
            allRemoved = false;
    }

    RegistryKey userKey;
    // HKEY_CURRENT_USER would mean the account of this process, so the user's hive is opened by
    // SID. A hive that is not loaded or a key that is absent does not change the exit code, which
    // reports on the folders alone.
    if (::RegOpenKeyExW(HKEY_USERS, sidText.get(), 0, KEY_WRITE | KEY_WOW64_64KEY, userKey.put()) ==
        ERROR_SUCCESS)
        (void)::RegDeleteTreeW(userKey.get(), kUserRegistryKey);

    return allRemoved ? kExitOk : kExitUserDataLeft;
}

} // namespace zolte::setup
