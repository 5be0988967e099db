#pragma once

#include "base/source.h"

namespace zolte::dshow {

// The "Zolte Camera" source filter: a CSource with the build's class id and its one capture pin.
class VirtualCameraFilter final : public CSource {
public:
    // The class factory's create function: the filter with its pin, or null and the reason in `*phr`.
    static CUnknown* CreateInstance(IUnknown* outer, HRESULT* phr);

private:
    VirtualCameraFilter(IUnknown* outer, HRESULT* phr);
};

} // namespace zolte::dshow
