/*
 * Loads the filter DLL for the tests and reaches its objects through the exported entry points, so
 * no class registration is looked up.
 */
#include "camera_module.h"

#include <zolte/camera_contract.h>

namespace zolte::dshow::test {

std::wstring CameraModule::DefaultPath() {
    wchar_t exe[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring path = exe;
    // Keeps the directory with its separator, so C:\t\run.exe gives C:\t\ZolteCamera.dll. With no
    // separator, npos + 1 wraps to 0 and the bare file name remains.
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"ZolteCamera.dll";
}

CLSID CameraModule::ClassId() {
#if defined(_WIN64)
    return kDirectShowClassIdX64.as<CLSID>();
#else
    return kDirectShowClassIdX86.as<CLSID>();
#endif
}

CameraModule::CameraModule(const std::wstring& path)
    : m_module(::LoadLibraryW(path.c_str())) {}

CameraModule::~CameraModule() {
    if (m_module)
        ::FreeLibrary(m_module);
}

HRESULT CameraModule::GetClassObject(REFCLSID clsid, REFIID riid, void** ppv) const {
    // The export is looked up again on each call; a missing one is reported as E_FAIL.
    auto* get = Export<HRESULT STDAPICALLTYPE(REFCLSID, REFIID, void**)>("DllGetClassObject");
    return get ? get(clsid, riid, ppv) : E_FAIL;
}

HRESULT CameraModule::CanUnloadNow() const {
    auto* canUnload = Export<HRESULT STDAPICALLTYPE()>("DllCanUnloadNow");
    return canUnload ? canUnload() : E_FAIL;
}

ComPtr<IBaseFilter> CameraModule::CreateFilter() const {
    ComPtr<IClassFactory> factory;
    ComPtr<IBaseFilter> filter;
    // A failure at either step leaves the result empty, so callers test the pointer.
    if (SUCCEEDED(GetClassObject(ClassId(), IID_IClassFactory, factory.putVoid())))
        factory->CreateInstance(nullptr, IID_IBaseFilter, filter.putVoid());
    return filter;
}

ComPtr<IPin> CapturePin(IBaseFilter* filter) {
    ComPtr<IPin> pin;
    if (filter)
        filter->FindPin(L"Capture", pin.put());
    return pin;
}

} // namespace zolte::dshow::test
