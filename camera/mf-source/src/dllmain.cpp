// The exports of a ZolteMf module. No self-registration: the installer maps the class id to the module.
#include <windows.h>

#include "VirtualCameraMediaSourceActivateFactory.h"
#include "app_package.h"
#include "build_profile.h"

#include <zolte/com/failure.h>
#include <zolte/com/module_count.h>

// No work is needed on load or unload, since the cached factory is released through
// DllCanUnloadNow.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, LPVOID* ppv) noexcept try {
    ZOLTE_RETURN_HR_IF_NULL(E_POINTER, ppv);
    *ppv = nullptr;
    // Each module serves one class id, its own build's; any other is refused with *ppv already
    // null.
    if (clsid != zolte::mf::classIdOf(zolte::mf::thisBuild()))
        return CLASS_E_CLASSNOTAVAILABLE;
    auto factory = zolte::com::make<VirtualCameraMediaSourceActivateFactory>();
    ZOLTE_RETURN_HR(factory->QueryInterface(riid, ppv));
}
ZOLTE_CATCH_RETURN()

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() noexcept {
    // While objects are counted, the cached factory is kept; it goes just before unloading is
    // allowed.
    if (zolte::com::moduleObjectCount() != 0)
        return S_FALSE;
    winrt::WindowsSample::implementation::releaseCachedActivationFactories();
    return S_OK;
}
