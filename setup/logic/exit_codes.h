#pragma once

namespace zolte::setup {

// Exit codes of ZolteSetupHelper; each command uses only some of them.
enum SetupExitCode : int {
    kExitOk = 0,
    kExitListInvalid = 4,    // verify, clean: unsafe folder or missing/invalid payload list
    kExitFileMismatch = 5,   // verify: a listed file is missing, unreadable or different
    kExitNoProcessList = 6,  // in-use
    kExitInUse = 10,         // in-use
    kExitCleanFailed = 11,   // clean: a file could neither be deleted nor scheduled
    kExitNoDesktopUser = 12, // data, launch
    kExitLaunchFailed = 13,  // launch
    kExitNoUserSid = 14,     // data
    kExitUserDataLeft = 15,  // data
    kExitUnsafePath = 16,    // safe-path
    kExitChanged = 20,       // mf-camera-supported: unavailable; legacy-*: a label was written
    kExitRegistryFailed = 21,
    kExitUsage = 64,
    kExitUnexpected = 70,
    kExitRestartRequired = 3010, // clean: ERROR_SUCCESS_REBOOT_REQUIRED
};

// Exit codes of the launcher Zolte.
enum LauncherExitCode : int {
    kLauncherStarted = 0,
    kLauncherNoOwnPath = 2,
    kLauncherBadVersionFile = 3,
    kLauncherNoClient = 4,
    kLauncherStartFailed = 5,
    kLauncherUsage = 64,
    kLauncherInstalling = 65,
};

} // namespace zolte::setup
