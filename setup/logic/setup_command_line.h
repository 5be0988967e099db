#pragma once

#include <optional>
#include <span>
#include <string>

namespace zolte::setup {

enum class SetupCommand {
    MfCameraSupported,
    Data,
    LegacyLabels,
    LegacyRestore,
    Verify,
    Clean,
    SafePath,
    InUse,
    Launch,
};

// A command word with its arguments. `path` is the single path argument (folder or program); `listPath`
// is the payload list of verify and clean, empty for the default list in the folder.
struct SetupRequest {
    SetupCommand command;
    std::wstring path;
    std::wstring listPath;
};

// The setup helper's argument vector (program name first, as argc/argv) to a request; nullopt is a usage
// error. Words match exactly, case and length included.
[[nodiscard]] std::optional<SetupRequest> parseSetupArguments(std::span<const std::wstring> arguments);

} // namespace zolte::setup
