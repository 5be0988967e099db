#pragma once

#include <windows.h>

namespace zolte::dshow {

// Registers the COM server and the filter in the video input device category.
HRESULT RegisterCameraServer();
// Removes both, but only when the registration names this very module file.
HRESULT UnregisterCameraServer();

} // namespace zolte::dshow
