#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zolte::setup {

inline constexpr std::wstring_view kPromotionLinkPrefix = L"zolte://promotion/";
inline constexpr std::wstring_view kActiveVersionFile = L"active-version.txt";
inline constexpr std::wstring_view kVersionsFolder = L"versions";
inline constexpr std::wstring_view kClientProgram = L"ZolteClient.exe";
inline constexpr std::wstring_view kInstallerMutexName = L"Global\\ZolteDesktop2026Setup";

// Cleared before the client starts so a developer's or another program's Qt set-up never leaks into it.
inline constexpr std::array<std::wstring_view, 7> kClearedClientVariables = {
    L"QT_PLUGIN_PATH",  L"QT_QPA_PLATFORM_PLUGIN_PATH", L"QML_IMPORT_PATH",   L"QML2_IMPORT_PATH",
    L"QT_QPA_PLATFORM", L"QT_QPA_PLATFORMTHEME",        L"QT_STYLE_OVERRIDE",
};

// The text after the program name of a Windows command line, without the blanks and control characters
// that directly follow the name (the rule by which a GUI program's command-line tail is taken).
[[nodiscard]] std::wstring_view commandLineTail(std::wstring_view commandLine);

// "zolte://promotion/" and 64 lower-case hexadecimal digits, nothing more.
[[nodiscard]] bool isPromotionLink(std::wstring_view text);

// The launcher's argument from the command-line tail: an empty string for none, the link without its
// optional enclosing quotes, or nullopt when the argument is neither.
[[nodiscard]] std::optional<std::wstring> promotionLinkArgument(std::wstring_view tail);

// Three groups of 1 to 6 decimal digits separated by dots.
[[nodiscard]] bool isVersionText(std::string_view text);

// The active version from the start of active-version.txt: its first line (ended by LF, one CR before
// the LF dropped) when it is a version; nullopt otherwise. Bytes after the first line are ignored.
[[nodiscard]] std::optional<std::string> activeVersionFromFileStart(std::string_view bytes);

// More than this many bytes before the first LF cannot hold a valid version line.
inline constexpr std::size_t kActiveVersionReadLimit = 64;

} // namespace zolte::setup
