#pragma once

#include <QString>

namespace startup {

// The program's exit codes besides the event loop's own.
enum ExitCode : int {
    kExitNormal = 0,        // ended normally, or a later instance had nothing or handed its link over
    kExitHandOffFailed = 1, // the running instance could not be reached
    kExitNoWindow = 2,      // the root component made no window
    kExitUsage = 64,        // an argument that is not one promotion link
    kExitInstalling = 65,   // the installer runs
    kExitStillExiting = 75, // the instance that was exiting outlasted its own limit: try again later
};

// The command line: nothing, or exactly one promotion link (its bytes taken as Latin-1).
struct StartArguments {
    QString link; // empty when there was no argument
    bool valid = false;
};

[[nodiscard]] StartArguments readStartArguments(int argc, const char* const* argv);

} // namespace startup
