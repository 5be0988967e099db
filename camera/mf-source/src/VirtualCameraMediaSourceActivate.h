#pragma once

#include "SimpleMediaSource.h"

#include <mfidl.h>
#include <zolte/com/attributes_forwarder.h>
#include <zolte/com/com_ptr.h>
#include <zolte/com/implements.h>

namespace winrt::WindowsSample::implementation {

// The activate object the Frame Server gets from the class factory. The host puts the virtual camera's
// attributes (frame file path and key) into its store; each ActivateObject then creates a new source
// initialised from them.
class VirtualCameraMediaSourceActivate final
    : public zolte::com::Implements<
          zolte::com::Chain<zolte::com::AttributesForwarder<VirtualCameraMediaSourceActivate, IMFActivate>,
                            IMFActivate, IMFAttributes>> {
public:
    VirtualCameraMediaSourceActivate() = default;

    // Called once by the factory: a fresh store holding MF_VIRTUALCAMERA_PROVIDE_ASSOCIATED_CAMERA_SOURCES
    // = 1.
    HRESULT Initialize() noexcept;

    // IMFActivate
    HRESULT STDMETHODCALLTYPE ActivateObject(REFIID riid, void** ppv) noexcept override;
    HRESULT STDMETHODCALLTYPE ShutdownObject() noexcept override;
    HRESULT STDMETHODCALLTYPE DetachObject() noexcept override;

    // The store behind the IMFAttributes methods, created empty on first use when Initialize did not run
    // or failed.
    HRESULT attributeStore(IMFAttributes** store) noexcept;

private:
    zolte::com::ComPtr<IMFAttributes> m_attributes;
    zolte::com::ComPtr<SimpleMediaSource> m_mediaSource;
};

} // namespace winrt::WindowsSample::implementation
