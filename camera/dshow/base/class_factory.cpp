/*
 * Serves the module's COM classes from the g_Templates table. BaseDllGetClassObject finds the
 * entry for a class id and wraps it in a factory, whose CreateInstance calls the entry's create
 * function and queries the new object for the wanted interface. Server locks are counted in
 * ModuleObjects, which also decides whether the module may unload.
 */
#include "base/class_factory.h"

#include <new>

namespace zolte::dshow {
namespace {

HINSTANCE g_moduleInstance = nullptr;

} // namespace

CClassFactory::CClassFactory(const CFactoryTemplate* entry)
    : m_template(entry) {}

HRESULT STDMETHODCALLTYPE CClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // An aggregated object can only hand its outer object the inner IUnknown.
    if (outer && riid != IID_IUnknown)
        return CLASS_E_NOAGGREGATION;

    HRESULT hr = S_OK;
    CUnknown* object = m_template->create(outer, &hr);
    if (!object)
        return FAILED(hr) ? hr : E_OUTOFMEMORY;
    // The create function may report failure and still return an object. No reference has been
    // taken yet, so it is deleted directly.
    if (FAILED(hr)) {
        delete object;
        return hr;
    }
    // The temporary reference keeps a failing query from leaking the object.
    object->NonDelegatingAddRef();
    hr = object->NonDelegatingQueryInterface(riid, ppv);
    object->NonDelegatingRelease();
    return hr;
}

HRESULT STDMETHODCALLTYPE CClassFactory::LockServer(BOOL lock) {
    ModuleObjects::Lock(lock != FALSE);
    return S_OK;
}

HRESULT BaseDllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IID_IClassFactory)
        return E_NOINTERFACE;
    for (int i = 0; i < g_cTemplates; ++i) {
        if (*g_Templates[i].clsid != clsid)
            continue;
        // The factory's count starts at 1, and that reference becomes the caller's, so there is no
        // AddRef.
        auto* factory = new (std::nothrow) CClassFactory(&g_Templates[i]);
        if (!factory)
            return E_OUTOFMEMORY;
        *ppv = static_cast<IClassFactory*>(factory);
        return S_OK;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT BaseDllCanUnloadNow() {
    return ModuleObjects::Idle() ? S_OK : S_FALSE;
}

BOOL BaseDllEntryPoint(HINSTANCE instance, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        // Recorded before the initialise callbacks run, so they can already use ModuleInstance.
        // Thread notifications are turned off because only process attach and detach are handled.
        g_moduleInstance = instance;
        ::DisableThreadLibraryCalls(instance);
        for (int i = 0; i < g_cTemplates; ++i)
            if (g_Templates[i].initialise)
                g_Templates[i].initialise(TRUE, g_Templates[i].clsid);
    } else if (reason == DLL_PROCESS_DETACH) {
        // The same optional callbacks run again with FALSE, in table order and not in reverse.
        for (int i = 0; i < g_cTemplates; ++i)
            if (g_Templates[i].initialise)
                g_Templates[i].initialise(FALSE, g_Templates[i].clsid);
    }
    return TRUE;
}

HINSTANCE ModuleInstance() {
    return g_moduleInstance;
}

} // namespace zolte::dshow
