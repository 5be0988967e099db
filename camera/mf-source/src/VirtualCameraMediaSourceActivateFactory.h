#pragma once

#include <unknwn.h>
#include <zolte/com/implements.h>

// The module's class factory: hands out activate objects for the build's class id.
class VirtualCameraMediaSourceActivateFactory final : public zolte::com::Implements<IClassFactory> {
public:
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) noexcept override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) noexcept override;
};
