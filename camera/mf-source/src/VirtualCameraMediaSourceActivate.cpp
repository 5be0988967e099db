/*
 * Keeps the camera's attributes in one store and creates a media source from them on each
 * activation. The newest source is also held here until DetachObject or the next activation
 * replaces it.
 */
#include "VirtualCameraMediaSourceActivate.h"

#include <mfapi.h>
#include <zolte/com/failure.h>
#include <zolte/winsdk/mf_guids.h>

namespace winrt::WindowsSample::implementation {

HRESULT VirtualCameraMediaSourceActivate::Initialize() noexcept {
    m_attributes.reset();
    ZOLTE_RETURN_IF_FAILED(::MFCreateAttributes(m_attributes.put(), 3));
    ZOLTE_RETURN_IF_FAILED(m_attributes->SetUINT32(MF_VIRTUALCAMERA_PROVIDE_ASSOCIATED_CAMERA_SOURCES, 1));
    return S_OK;
}

// The pointer is lent without a reference, so the caller must not release it or use it after this
// object is gone.
HRESULT VirtualCameraMediaSourceActivate::attributeStore(IMFAttributes** store) noexcept {
    if (!m_attributes)
        ZOLTE_RETURN_IF_FAILED(::MFCreateAttributes(m_attributes.put(), 1));
    *store = m_attributes.get();
    return S_OK;
}

HRESULT VirtualCameraMediaSourceActivate::ActivateObject(REFIID riid, void** ppv) noexcept try {
    ZOLTE_RETURN_HR_IF_NULL(E_POINTER, ppv);
    *ppv = nullptr;
    m_mediaSource = zolte::com::make<SimpleMediaSource>();
    // The activate object passes itself, so the source reads whatever has been set in the store by
    // this moment.
    ZOLTE_RETURN_IF_FAILED(m_mediaSource->Initialize(static_cast<IMFActivate*>(this)));
    ZOLTE_RETURN_HR(m_mediaSource->QueryInterface(riid, ppv));
}
ZOLTE_CATCH_RETURN()

// The source ends only through its own Shutdown.
HRESULT VirtualCameraMediaSourceActivate::ShutdownObject() noexcept {
    return S_OK;
}

HRESULT VirtualCameraMediaSourceActivate::DetachObject() noexcept {
    m_mediaSource.reset();
    return S_OK;
}

} // namespace winrt::WindowsSample::implementation
