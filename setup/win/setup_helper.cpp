/*
 * Turns one command line into one exit code. SetupHelperMain parses the arguments, runRequest
 * passes the request to the function for its command, and the code chosen there is returned
 * unchanged. Commands may throw, since the entry point catches everything.
 */
#include "win/setup_helper.h"

#include <windows.h>

#include "logic/exit_codes.h"
#include "logic/setup_command_line.h"
#include "win/desktop_user.h"
#include "win/installation_cleanup.h"
#include "win/instance_detection.h"
#include "win/legacy_camera_labels.h"
#include "win/payload_verification.h"
#include "win/safe_path.h"

namespace zolte::setup {

namespace {

int runRequest(const SetupRequest& request) {
    switch (request.command) {
    case SetupCommand::MfCameraSupported:
        return ProbeMediaFoundationVirtualCamera();
    case SetupCommand::Data:
        return RemoveUserData();
    case SetupCommand::LegacyLabels:
        return MigrateLegacyCameraLabels(false);
    case SetupCommand::LegacyRestore:
        return MigrateLegacyCameraLabels(true);
    case SetupCommand::Verify:
        return VerifyPayload(request.path, request.listPath);
    case SetupCommand::Clean:
        return CleanInstallation(request.path, request.listPath);
    case SetupCommand::SafePath:
        // IsSafePath throws when the path cannot be made absolute; that ends in kExitUnexpected,
        // not kExitUnsafePath.
        return IsSafePath(request.path) ? kExitOk : kExitUnsafePath;
    case SetupCommand::InUse:
        return IsInstallationInUse(request.path);
    case SetupCommand::Launch:
        return LaunchAsDesktopUser(request.path);
    }
    // Reached only when the command holds a value that no case names.
    return kExitUsage;
}

} // namespace

int ProbeMediaFoundationVirtualCamera() {
    // Only the system's own copy counts: never a DLL planted beside the helper or on the search path.
    HMODULE library = ::LoadLibraryExW(L"mfsensorgroup.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    // A system without the library and one whose library lacks the export get the same answer.
    if (!library)
        return kExitChanged;
    const bool available = ::GetProcAddress(library, "MFCreateVirtualCamera") != nullptr;
    ::FreeLibrary(library);
    return available ? kExitOk : kExitChanged;
}

int SetupHelperMain(std::span<const std::wstring> arguments) {
    try {
        const auto request = parseSetupArguments(arguments);
        if (!request)
            return kExitUsage;
        return runRequest(*request);
    } catch (...) {
        // Parsing is inside the try as well, so an exception there also ends here and not as a
        // usage error.
        return kExitUnexpected;
    }
}

} // namespace zolte::setup
