/*
 * Scans the shells once, returning at the first decisive match and otherwise remembering same-user
 * shells until the list ends.
 */
#include "logic/desktop_shell_choice.h"

namespace zolte::setup {

std::optional<std::size_t> chooseDesktopShell(std::uint32_t ownSession, std::uint32_t consoleSession,
                                              std::span<const ShellProcess> shells) {
    std::optional<std::size_t> candidate;
    int candidates = 0;
    for (std::size_t i = 0; i < shells.size(); ++i) {
        const auto& shell = shells[i];
        if (shell.session == 0 || (ownSession != 0 && shell.session != ownSession))
            continue;
        if (ownSession != 0 || shell.session == consoleSession)
            return i;
        if (shell.sameUserAsCaller) {
            candidate = i;
            ++candidates;
        }
    }
    // With two or more same-user shells the choice is ambiguous, so candidate, by then the last
    // one, is discarded.
    return candidates == 1 ? candidate : std::nullopt;
}

} // namespace zolte::setup
