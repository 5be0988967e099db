#include "base/unknown.h"

namespace zolte::dshow {

CUnknown::CUnknown(const wchar_t*, IUnknown* outer)
    // INonDelegatingUnknown has IUnknown's layout, so its table serves callers of IUnknown.
    : m_owner(outer ? outer : reinterpret_cast<IUnknown*>(static_cast<INonDelegatingUnknown*>(this))) {
    ModuleObjects::Added();
}

CUnknown::~CUnknown() {
    ModuleObjects::Removed();
}

HRESULT STDMETHODCALLTYPE CUnknown::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (riid == IID_IUnknown) {
        *ppv = static_cast<INonDelegatingUnknown*>(this);
        NonDelegatingAddRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CUnknown::NonDelegatingAddRef() {
    return static_cast<ULONG>(m_refCount.fetch_add(1) + 1);
}

ULONG STDMETHODCALLTYPE CUnknown::NonDelegatingRelease() {
    const long count = m_refCount.fetch_sub(1) - 1;
    if (count == 0) {
        // Guards against a release during destruction reaching zero twice.
        m_refCount.store(1);
        delete this;
    }
    return static_cast<ULONG>(count > 0 ? count : 0);
}

} // namespace zolte::dshow
