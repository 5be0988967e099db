#pragma once

#include <windows.h>

#include <zolte/camera_contract.h>

namespace zolte::dshow {

// The two builds differ only in their class id.
#if defined(_WIN64)
inline constexpr Guid kCameraClassId = kDirectShowClassIdX64;
#else
inline constexpr Guid kCameraClassId = kDirectShowClassIdX86;
#endif
inline const CLSID CLSID_ZolteCamera = kCameraClassId.as<CLSID>();
inline constexpr const wchar_t* kCameraName = L"Zolte Camera";
inline constexpr const wchar_t* kPinName = L"Capture";
inline constexpr DWORD kCameraMerit = 0x200000;

} // namespace zolte::dshow
