#pragma once

namespace zolte::platform {

// True when the system's privacy settings deny this user's applications the cameras (denied by the user
// or by the system). Any failure to find out counts as allowed; systems without such a setting allow.
[[nodiscard]] bool cameraAccessDenied() noexcept;

} // namespace zolte::platform
