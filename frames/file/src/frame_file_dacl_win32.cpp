/*
 * Builds the security descriptor of the frame file from the accounts that need access to it. The
 * SIDs of the current user and of the Frame Server are looked up as text, composed into a
 * descriptor string and converted by Windows into binary form. An unknown user ends the work with
 * a null result, while an unknown Frame Server only leaves its entry out.
 */
#include <windows.h>

#include "zolte/frame_file.h"

#include <sddl.h>
#include <vector>

namespace zolte {
namespace {

// Windows allocates the text and LocalMemory owns it, so the returned string is a copy that
// outlives it.
std::wstring sidToString(PSID sid) {
    platform::win::LocalMemory<LPWSTR> text;
    if (!::ConvertSidToStringSidW(sid, text.put()))
        return {};
    return text.get();
}

} // namespace

std::wstring currentUserSidString() {
    platform::win::UniqueHandle token;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.put()))
        return {};
    // This call is meant to fail: it only reports the size needed, and a size still 0 means the
    // token gave no answer.
    DWORD size = 0;
    ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    if (size == 0)
        return {};
    std::vector<std::byte> buffer(size);
    if (!::GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size))
        return {};
    // User.Sid points into the buffer, so the conversion has to happen while the buffer is alive.
    return sidToString(reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid);
}

std::wstring frameServerSidString() {
    static constexpr wchar_t kAccount[] = L"NT SERVICE\\FrameServer";
    DWORD sidSize = 0, domainSize = 0;
    SID_NAME_USE use{};
    // The first lookup sizes the buffers; it fails with "insufficient buffer" when the account exists.
    ::LookupAccountNameW(nullptr, kAccount, nullptr, &sidSize, nullptr, &domainSize, &use);
    if (sidSize == 0)
        return {};
    std::vector<std::byte> sid(sidSize);
    std::vector<wchar_t> domain(domainSize + 1);
    if (!::LookupAccountNameW(nullptr, kAccount, sid.data(), &sidSize, domain.data(), &domainSize, &use))
        return {};
    return sidToString(sid.data());
}

SecurityDescriptorPtr BuildFrameFileDacl() {
    const std::wstring user = currentUserSidString();
    if (user.empty())
        return {};
    const std::wstring frameServer = frameServerSidString();
    // The optional holds only a view of frameServer, which must therefore stay alive through this
    // call.
    const std::wstring sddl = composeFrameFileSddl(
        user, frameServer.empty() ? std::nullopt : std::optional<std::wstring_view>(frameServer));
    SecurityDescriptorPtr descriptor;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1,
                                                                descriptor.put(), nullptr))
        return {};
    return descriptor;
}

} // namespace zolte
