#pragma once

// The one main of the GoogleTest programs (zolte_add_test links it). A test program started with a
// role's switch as its first argument plays that role instead of running its tests, so a test can start
// a copy of itself (selfProgram()) as the helper, parent or peer it needs.

#include <string_view>

namespace zolte::testing {

// A role gets the program's arguments as given (argv[1] is its switch) and returns the exit code.
using HelperRole = int (*)(int argc, char** argv);

// Registers a role; meant for a namespace-scope object in the test's source file.
struct HelperRoleRegistration {
    HelperRoleRegistration(std::string_view switchName, HelperRole role);
};

// Built in: a stand-in parent process that lives until its standard input ends, then exits with
// kWaitForInputExit.
inline constexpr std::string_view kWaitForInput = "--wait-for-input";
inline constexpr int kWaitForInputExit = 7;

} // namespace zolte::testing
