/*
 * Matches the command word and argument count branch by branch; the order matters, because later
 * branches rely on counts that earlier ones have ruled out.
 */
#include "logic/setup_command_line.h"

#include <string_view>

namespace zolte::setup {

std::optional<SetupRequest> parseSetupArguments(std::span<const std::wstring> arguments) {
    if (arguments.size() < 2)
        return std::nullopt;
    const std::wstring_view word = arguments[1];
    // The program name is counted too, so a word with one path gives 3.
    const std::size_t count = arguments.size();

    if (word == L"mf-camera-supported")
        return count == 2 ? std::optional<SetupRequest>({SetupCommand::MfCameraSupported, {}, {}})
                          : std::nullopt;
    // These take no arguments and ignore any that follow.
    if (word == L"data")
        return SetupRequest{SetupCommand::Data, {}, {}};
    if (word == L"legacy-labels")
        return SetupRequest{SetupCommand::LegacyLabels, {}, {}};
    if (word == L"legacy-restore")
        return SetupRequest{SetupCommand::LegacyRestore, {}, {}};

    const bool takesList = word == L"verify" || word == L"clean";
    // Of the words that get this far only verify and clean may have four elements; any other word
    // with four fails the next count test.
    if (takesList && count == 4)
        return SetupRequest{word == L"verify" ? SetupCommand::Verify : SetupCommand::Clean, arguments[2],
                            arguments[3]};
    // Past this test arguments[2] exists, so the branches below read it unchecked.
    if (count != 3)
        return std::nullopt;
    if (takesList)
        return SetupRequest{word == L"verify" ? SetupCommand::Verify : SetupCommand::Clean, arguments[2], {}};
    if (word == L"safe-path")
        return SetupRequest{SetupCommand::SafePath, arguments[2], {}};
    if (word == L"in-use")
        return SetupRequest{SetupCommand::InUse, arguments[2], {}};
    if (word == L"launch")
        return SetupRequest{SetupCommand::Launch, arguments[2], {}};
    return std::nullopt;
}

} // namespace zolte::setup
