#pragma once

#include "zolte/camera_contract.h"

#include <string>
#include <string_view>

namespace zolte::setup {

// The older release's camera shows the current filter's name until it is relabelled.
inline constexpr std::wstring_view kPlainCameraLabel = kDirectShowFilterName;
inline constexpr std::wstring_view kLegacyCameraLabel = L"Zolte Camera（旧版）";

// What one registry view holds for the legacy camera; a value that could not be read is empty.
struct CameraLabelState {
    std::wstring label;
    std::wstring legacyServerPath;
    std::wstring savedLabel;
    std::wstring savedPath;
};

enum class CameraLabelChange {
    None,
    Relabel, // remember label and server path, then write the legacy label
    Restore, // write the remembered label back
};

[[nodiscard]] CameraLabelChange decideCameraLabelChange(const CameraLabelState& state, bool restore);

} // namespace zolte::setup
