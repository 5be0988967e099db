#pragma once

#include "zolte/camera_contract.h"

namespace zolte::platform {

// True when the system offers the Media Foundation virtual camera (the creation function exported by the
// sensor-group library of the system folder). Never true outside Windows.
[[nodiscard]] bool mediaFoundationVirtualCameraAvailable() noexcept;

// True when the in-process COM server with this class id is registered for all users, 64-bit view
// (HKLM\SOFTWARE\Classes\CLSID\{id}\InprocServer32 opens for reading). Never true outside Windows.
[[nodiscard]] bool isComServerRegistered(const Guid& classId) noexcept;

} // namespace zolte::platform
