#pragma once

#include <filesystem>

namespace zolte::platform {

// The installed external USB/IP client tool that attaches the emulated camera, or an empty path when it
// is not installed: %ProgramFiles%\USBip\usbip.exe on Windows; elsewhere the system's `usbip` found on
// PATH or in the usual system program folders, which speaks the same attach and detach commands.
[[nodiscard]] std::filesystem::path installedUsbipTool();

} // namespace zolte::platform
