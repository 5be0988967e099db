/*
 * Composes the frame file's folder, path and security string by pure text work, without touching
 * the system. An empty folder result is passed on as an empty path, so callers need just one
 * emptiness check.
 */
#include "zolte/frame_file.h"

namespace zolte {

std::wstring composeFrameFileFolder(std::wstring_view localAppData) {
    if (localAppData.empty() || localAppData.size() > kLocalAppDataMaxChars)
        return {};
    std::wstring folder(localAppData);
    folder += L'\\';
    folder += kFrameFileFolder;
    return folder;
}

std::wstring composeFrameFilePath(std::wstring_view localAppData, int orientation) {
    std::wstring path = composeFrameFileFolder(localAppData);
    if (path.empty())
        return path;
    const std::string_view keyword = orientationInfo(orientation).keyword;
    path += L'\\';
    path.append(keyword.begin(), keyword.end()); // keywords are plain ASCII
    path += kFrameFileExtension;
    return path;
}

std::wstring composeFrameFileSddl(std::wstring_view userSid,
                                  std::optional<std::wstring_view> frameServerSid) {
    // D:P starts a DACL that takes no inherited entries; each bracket allows GA (all) or GR (read)
    // to one account.
    std::wstring sddl = L"D:P(A;;GA;;;SY)(A;;GR;;;LS)(A;;GA;;;";
    sddl += userSid;
    sddl += L')';
    if (frameServerSid) {
        sddl += L"(A;;GR;;;";
        sddl += *frameServerSid;
        sddl += L')';
    }
    return sddl;
}

} // namespace zolte
