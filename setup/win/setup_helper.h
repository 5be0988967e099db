#pragma once

#include <span>
#include <string>

namespace zolte::setup {

// The command mf-camera-supported: 0 when the system's sensor group library exports the virtual camera
// factory, 20 when it does not (the function is never called).
[[nodiscard]] int ProbeMediaFoundationVirtualCamera();

// The setup helper: checks the argument vector (program name first), runs the one command and returns its
// exit code; 64 for a usage error, 70 when anything escapes a command. Writes nothing, shows nothing.
[[nodiscard]] int SetupHelperMain(std::span<const std::wstring> arguments);

} // namespace zolte::setup
