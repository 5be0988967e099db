#include <windows.h>

#include "zolte/frame_file.h"

#include <vector>

namespace zolte {

std::wstring FrameFilePath(int orientation) {
    std::vector<wchar_t> buffer(kLocalAppDataMaxChars + 1);
    const DWORD length =
        ::GetEnvironmentVariableW(L"LOCALAPPDATA", buffer.data(), static_cast<DWORD>(buffer.size()));
    // 0: missing or empty; a length that does not fit the buffer: too long.
    if (length == 0 || length > kLocalAppDataMaxChars)
        return {};
    const std::wstring_view localAppData(buffer.data(), length);
    const std::wstring folder = composeFrameFileFolder(localAppData);
    ::CreateDirectoryW(folder.c_str(), nullptr); // an existing folder is fine; a failure shows at the open
    return composeFrameFilePath(localAppData, orientation);
}

} // namespace zolte
