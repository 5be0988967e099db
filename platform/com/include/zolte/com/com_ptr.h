#pragma once

#include <zolte/platform/win/com_ptr.h>

namespace zolte::com {

// The COM object base hands its objects out in the platform's one ComPtr.
using platform::win::ComPtr;

} // namespace zolte::com
