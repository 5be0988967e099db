#pragma once

#include <windows.h>

#include "base/unknown.h"

namespace zolte::dshow {

// A plain COM object implementing one interface: IUnknown for it, a reference count, deletion at zero,
// and a place in the module's object count. Not aggregatable.
template <class Interface> class ComObject : public Interface {
public:
    ComObject() { ModuleObjects::Added(); }
    virtual ~ComObject() { ModuleObjects::Removed(); }
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (riid != IID_IUnknown && riid != __uuidof(Interface))
            return E_NOINTERFACE;
        *ppv = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(::InterlockedIncrement(&m_refCount));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG count = ::InterlockedDecrement(&m_refCount);
        if (count == 0)
            delete this;
        return static_cast<ULONG>(count);
    }

private:
    LONG m_refCount = 1;
};

} // namespace zolte::dshow
