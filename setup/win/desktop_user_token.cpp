/*
 * Finds a signed-in user's desktop shell and returns a primary token made from that shell's own
 * token. AcquireDesktopUserToken walks the process list, drops each candidate that fails a
 * session, image path, token or user check, and leaves the choice among the rest to
 * chooseDesktopShell. An invalid handle comes back when no shell qualifies or the process list
 * cannot be taken.
 */
#include "logic/ascii.h"
#include "logic/desktop_shell_choice.h"
#include "win/desktop_user.h"
#include "win/win32_support.h"

#include <tlhelp32.h>
#include <vector>
#include <wtsapi32.h>

namespace zolte::setup {

namespace {

using platform::win::UniqueHandle;

std::wstring expectedShellImage() {
    std::wstring folder(MAX_PATH, L'\0');
    UINT length = ::GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    // A buffer that is too small makes the call return the size it needs, NUL included; success
    // returns the length without it. With 260 characters offered and 300 needed, the second call
    // gets 300 and returns 299, which passes the check below.
    if (length >= folder.size()) {
        folder.resize(length);
        length = ::GetWindowsDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    }
    if (length == 0 || length >= folder.size())
        return {};
    folder.resize(length);
    return folder + L"\\explorer.exe";
}

UniqueHandle duplicatePrimary(HANDLE token) {
    UniqueHandle primary;
    if (!::DuplicateTokenEx(token, MAXIMUM_ALLOWED, nullptr, SecurityImpersonation, TokenPrimary,
                            primary.put()))
        return {};
    return primary;
}

} // namespace

bool TokensHaveSameUser(HANDLE first, HANDLE second) {
    const auto a = readTokenUser(first);
    const auto b = readTokenUser(second);
    // A user that cannot be read never matches, not even another unreadable one.
    if (a.empty() || b.empty())
        return false;
    return ::EqualSid(reinterpret_cast<const TOKEN_USER*>(a.data())->User.Sid,
                      reinterpret_cast<const TOKEN_USER*>(b.data())->User.Sid) != FALSE;
}

UniqueHandle AcquireDesktopUserToken() {
    const DWORD ownSession = ownSessionId();
    // Session 0 has no interactive desktop, so a process there takes the console session as its
    // reference.
    const DWORD consoleSession = ownSession != 0 ? ownSession : ::WTSGetActiveConsoleSessionId();
    UniqueHandle ownToken;
    (void)::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, ownToken.put());

    UniqueHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid())
        return {};
    const std::wstring shellImage = expectedShellImage();

    // Every shell whose token is usable, in process-list order; the choice between them is a rule of its own.
    std::vector<ShellProcess> shells;
    // Runs parallel to `shells`: both grow together at the end of an iteration, because the chosen
    // index is applied to this vector.
    std::vector<UniqueHandle> tokens;
    PROCESSENTRY32W process{};
    process.dwSize = sizeof process;
    for (BOOL more = ::Process32FirstW(snapshot.get(), &process); more;
         more = ::Process32NextW(snapshot.get(), &process)) {
        if (!asciiEqualsIgnoringCase(std::wstring_view(process.szExeFile), L"explorer.exe"))
            continue;
        DWORD session = 0;
        if (!::ProcessIdToSessionId(process.th32ProcessID, &session) || session == 0)
            continue;
        if (ownSession != 0 && session != ownSession)
            continue;
        // Only the Windows folder's explorer.exe is the shell; a copy elsewhere proves nothing.
        UniqueHandle handle(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process.th32ProcessID));
        if (!handle.valid())
            continue;
        const std::wstring image = processImagePath(handle.get());
        if (image.empty() || shellImage.empty() || !asciiEqualsIgnoringCase(image, shellImage))
            continue;
        UniqueHandle shellToken;
        if (!::OpenProcessToken(handle.get(), TOKEN_ASSIGN_PRIMARY | TOKEN_DUPLICATE | TOKEN_QUERY,
                                shellToken.put()))
            continue;
        // From session 0 with console session 1, a shell in session 1 is taken without comparing
        // users, while one in session 2 must belong to this process's own user.
        const bool askUser = ownSession == 0 && session != consoleSession;
        const bool sameUser =
            askUser && ownToken.valid() && TokensHaveSameUser(ownToken.get(), shellToken.get());
        if (askUser && !sameUser)
            continue;
        UniqueHandle primary = duplicatePrimary(shellToken.get());
        if (!primary.valid())
            continue;
        shells.push_back({session, sameUser});
        tokens.push_back(std::move(primary));
    }
    const auto chosen = chooseDesktopShell(ownSession, consoleSession, shells);
    // Only the chosen token is moved out; the others close with the vector.
    return chosen ? std::move(tokens[*chosen]) : UniqueHandle();
}

} // namespace zolte::setup
