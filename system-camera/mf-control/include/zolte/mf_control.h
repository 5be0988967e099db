#pragma once

// ZolteMfControl: creates, starts, stops or removes the Windows virtual camera "Zolte Camera win11版"
// whose media source is the orientation's ZolteMf module, handing it the frame file's path and key.
//   ZolteMfControl start|stop|remove|run <orientation keyword> [parent process id]

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <zolte/camera_contract.h>

namespace zolte::mfcontrol {

enum class Command { Start, Stop, Remove, Run };

struct ControlArguments {
    Command command = Command::Run;
    CameraOrientation orientation = CameraOrientation::Landscape;
    unsigned long parentId = 0; // only "run" watches it; 0: no watch
};

// Exit codes.
inline constexpr int kExitSucceeded = 0;
inline constexpr int kExitCameraCallFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitUnavailable = 10;

// The frame file's wait when the camera is started: 100 reads, 20 ms apart after each failure.
inline constexpr int kFrameFileAttempts = 100;
inline constexpr DWORD kFrameFileRetryMs = 20;
// "run" checks its quit flag and its parent this often.
inline constexpr DWORD kRunPollMs = 50;

// HRESULT_FROM_WIN32(ERROR_NOT_READY): no usable frame file appeared.
inline constexpr HRESULT kFrameFileNotReady = static_cast<HRESULT>(0x80070015);

// Two or three arguments after the program name: an exact command word, an orientation keyword matched
// after narrowing each character to its low byte, and a parent id read as wcstoul does.
[[nodiscard]] std::optional<ControlArguments> parseControlArguments(int argc, const wchar_t* const* argv);

// The whole program; returns its exit code.
int MfControlMain(int argc, const wchar_t* const* argv);

} // namespace zolte::mfcontrol
