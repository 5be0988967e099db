/*
 * Creates and initialises an activate object for each request and returns it through the interface
 * asked for.
 */
#include "VirtualCameraMediaSourceActivateFactory.h"

#include "VirtualCameraMediaSourceActivate.h"

#include <zolte/com/failure.h>

using winrt::WindowsSample::implementation::VirtualCameraMediaSourceActivate;

HRESULT VirtualCameraMediaSourceActivateFactory::CreateInstance(IUnknown* outer, REFIID riid,
                                                                void** ppv) noexcept try {
    ZOLTE_RETURN_HR_IF_NULL(E_POINTER, ppv);
    *ppv = nullptr;
    // The activate object cannot delegate its IUnknown to an outer object.
    ZOLTE_RETURN_HR_IF(CLASS_E_NOAGGREGATION, outer != nullptr);
    auto activate = zolte::com::make<VirtualCameraMediaSourceActivate>();
    ZOLTE_RETURN_IF_FAILED(activate->Initialize());
    // The caller's reference comes from QueryInterface. The local one ends on return, so an
    // unsupported riid also destroys the new object.
    ZOLTE_RETURN_HR(activate->QueryInterface(riid, ppv));
}
ZOLTE_CATCH_RETURN()

HRESULT VirtualCameraMediaSourceActivateFactory::LockServer(BOOL) noexcept {
    return S_OK;
}
