/*
 * Builds the filter together with its pin for the class factory, and turns exceptions into HRESULT
 * codes so that none crosses the COM boundary.
 */
#include "src/virtual_camera_filter.h"

#include "src/camera_identity.h"
#include "src/virtual_camera_stream.h"

#include <memory>
#include <new>

namespace zolte::dshow {

VirtualCameraFilter::VirtualCameraFilter(IUnknown* outer, HRESULT* phr)
    : CSource(nullptr, outer, CLSID_ZolteCamera, phr) {}

CUnknown* VirtualCameraFilter::CreateInstance(IUnknown* outer, HRESULT* phr) {
    if (!phr)
        return nullptr;
    try {
        std::unique_ptr<VirtualCameraFilter> filter(new VirtualCameraFilter(outer, phr));
        if (FAILED(*phr))
            return nullptr;
        // The pin joins the filter's pin list, which owns it from then on.
        new VirtualCameraStream(phr, filter.get());
        if (FAILED(*phr))
            return nullptr;
        // The raw pointer passes to the caller here; before this point, an early return or an
        // exception deletes the filter.
        return filter.release();
    } catch (const std::bad_alloc&) {
        *phr = E_OUTOFMEMORY;
    } catch (...) {
        *phr = E_FAIL;
    }
    return nullptr;
}

} // namespace zolte::dshow
