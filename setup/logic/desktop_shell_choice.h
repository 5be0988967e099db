#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace zolte::setup {

// A running shell (the Windows folder's explorer.exe) whose token could be opened and duplicated.
struct ShellProcess {
    std::uint32_t session;
    bool sameUserAsCaller; // only asked for shells outside the console session while the caller is in session
                           // 0
};

// Which shell's token is the desktop user's, in process-list order: in a user session the first shell of
// that session; from session 0 the first shell of the console session, else the caller's own user's shell
// when exactly one other session has one. nullopt when none qualifies.
[[nodiscard]] std::optional<std::size_t> chooseDesktopShell(std::uint32_t ownSession,
                                                            std::uint32_t consoleSession,
                                                            std::span<const ShellProcess> shells);

} // namespace zolte::setup
