#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zolte::setup {

enum class LauncherNotice {
    InstallationInProgress, // information: the installer runs
    InstallationIncomplete, // warning: active-version.txt is missing or broken
};

struct LauncherNoticeText {
    const wchar_t* caption;
    const wchar_t* text;
    unsigned int style; // MessageBoxW flags
};

[[nodiscard]] LauncherNoticeText noticeText(LauncherNotice notice);

// What the launcher needs from its process, so the same steps run in the program and in tests.
struct LauncherHost {
    std::function<std::optional<std::wstring>()> ownPath; // the launcher's own file; nullopt on failure
    std::function<void(LauncherNotice)> notify;           // shows the message box and returns once dismissed
};

// The launcher: checks the argument (the command-line text after the program name), refuses while the
// installer runs, reads the active version and starts that version's ZolteClient.exe with the link, without
// waiting for it. Returns the exit code.
[[nodiscard]] int LauncherMain(std::wstring_view argumentText, const LauncherHost& host);

} // namespace zolte::setup
