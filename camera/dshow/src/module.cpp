/*
 * Exposes the DLL's entry points and the tables that describe its one filter. Class creation and
 * unload queries go to the base functions, while registration goes to the camera's own code, which
 * reads the filter's setup back from g_Templates.
 */
#include <windows.h>

#include "base/class_factory.h"
#include "src/camera_identity.h"
#include "src/registration.h"
#include "src/virtual_camera_filter.h"

#include <dshow.h>
#include <new>

namespace zolte::dshow {
namespace {

// The null subtype stands for any video subtype, so the registration need not follow the format
// table.
const FilterPinSetup kPinSetup[] = {
    {kPinName, false, true, false, false, &MEDIATYPE_Video, &MEDIASUBTYPE_NULL},
};
const FilterSetup kFilterSetup{&CLSID_ZolteCamera, kCameraName, kCameraMerit, 1, kPinSetup};

} // namespace

// registerInCategory reads entry 0, so the camera has to stay first.
const CFactoryTemplate g_Templates[] = {
    {kCameraName, &CLSID_ZolteCamera, &VirtualCameraFilter::CreateInstance, nullptr, &kFilterSetup},
};
const int g_cTemplates = sizeof(g_Templates) / sizeof(g_Templates[0]);

} // namespace zolte::dshow

// No exception crosses these entry points.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
    return zolte::dshow::BaseDllEntryPoint(instance, reason, reserved);
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    return zolte::dshow::BaseDllGetClassObject(clsid, riid, ppv);
}

STDAPI DllCanUnloadNow() {
    return zolte::dshow::BaseDllCanUnloadNow();
}

// The registration code builds std::wstring key names, which can throw; COM callers expect an
// HRESULT instead.
STDAPI DllRegisterServer() try {
    return zolte::dshow::RegisterCameraServer();
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
} catch (...) {
    return E_FAIL;
}

STDAPI DllUnregisterServer() try {
    return zolte::dshow::UnregisterCameraServer();
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
} catch (...) {
    return E_FAIL;
}
