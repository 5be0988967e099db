#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>

namespace zolte::setup {

// One registry view in which the older release registered its DirectShow camera.
struct CameraMigrationView {
    REGSAM view;                // KEY_WOW64_64KEY or KEY_WOW64_32KEY
    std::wstring legacyClassId; // the older release's camera, "{...}" as the registry writes it
    std::wstring currentClassId;
    const wchar_t* savedLabelValue;
    const wchar_t* savedPathValue;
};

// The 64-bit view first, then the 32-bit one.
[[nodiscard]] const std::array<CameraMigrationView, 2>& cameraMigrationViews();

// HKLM\Software\Zolte\CameraMigration, always in the 64-bit view.
inline constexpr const wchar_t* kCameraMigrationKey = L"Software\\Zolte\\CameraMigration";

// A REG_SZ or REG_EXPAND_SZ value (expanded) of `key` or of its subkey; empty on any failure.
// `valueName` null reads the default value.
[[nodiscard]] std::wstring ReadRegistryString(HKEY key, const std::wstring& subkey, const wchar_t* valueName);

// The commands legacy-labels (restore false) and legacy-restore (restore true): 0 nothing changed,
// 20 a label was written, 21 a registry step failed.
[[nodiscard]] int MigrateLegacyCameraLabels(bool restore);

} // namespace zolte::setup
