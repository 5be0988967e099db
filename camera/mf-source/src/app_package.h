#pragma once

#include <mfobjects.h>

namespace winrt::WindowsSample::implementation {

// Stores the calling application's package family name under
// MF_VIRTUALCAMERA_CONFIGURATION_APP_PACKAGE_FAMILY_NAME when the process runs in an app package. A
// process outside any package (the Frame Server service) is no failure: nothing is stored. Only a
// failure to store the name is returned.
HRESULT addPackageFamilyName(IMFAttributes* attributes) noexcept;

// Releases the runtime activation factory cached by addPackageFamilyName (on module unload).
void releaseCachedActivationFactories() noexcept;

} // namespace winrt::WindowsSample::implementation
