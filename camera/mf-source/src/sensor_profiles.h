#pragma once

#include <mfobjects.h>

namespace winrt::WindowsSample::implementation {

// Builds the source's sensor profile collection: the legacy profile (up to 30 frames a second) and the
// high-frame-rate profile (60 and more), each with its filter on stream 0. The functions come from
// mfsensorgroup.dll, looked up at run time so that the module loads where that library is missing.
HRESULT createSensorProfileCollection(IUnknown** collection) noexcept;

} // namespace winrt::WindowsSample::implementation
