/*
 * Looks for usbip.exe under the ProgramFiles folder and returns its path, or an empty path when no
 * such file exists.
 */
#include "zolte/platform/usbip_tool.h"

#include <windows.h>

#include <string>

namespace zolte::platform {

std::filesystem::path installedUsbipTool() {
    // The variable, not the known folder: the tool's installer follows it too.
    const DWORD needed = ::GetEnvironmentVariableW(L"ProgramFiles", nullptr, 0);
    // The size includes the null: 0 means unset, 1 an empty value.
    if (needed <= 1)
        return {};
    std::wstring folder(needed, L'\0');
    const DWORD written = ::GetEnvironmentVariableW(L"ProgramFiles", folder.data(), needed);
    // Success excludes the null: "C:\Program Files" needs 17 and writes 16.
    if (written == 0 || written >= needed)
        return {};
    folder.resize(written);
    const std::wstring tool = folder + L"\\USBip\\usbip.exe";
    const DWORD attributes = ::GetFileAttributesW(tool.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    return tool;
}

} // namespace zolte::platform
