/*
 * Writes and removes the two records that make the camera available: the COM class keys, which say
 * which DLL to load, and the entry in the video input device category, through which applications
 * list cameras. Both directions start with readIdentity, which supplies the module path and class
 * id text. Registering writes the class keys first and stops at the first failure. Unregistering
 * first checks that the registered path is this module's, then removes the category entry and
 * finally the keys.
 */
#include "src/registration.h"

#include <windows.h>

#include "base/class_factory.h"
#include "src/camera_identity.h"

#include <dshow.h>
#include <string>
#include <zolte/platform/win/com_apartment.h>
#include <zolte/platform/win/com_ptr.h>
#include <zolte/platform/win/registry_key.h>

namespace zolte::dshow {
namespace {

using platform::win::ComApartment;
using platform::win::ComPtr;
using platform::win::RegistryKey;

constexpr DWORD kPathCapacity = 260;
constexpr HRESULT kInsufficientBuffer = static_cast<HRESULT>(0x8007007A);

// The module's full file name and the class id as "{...}"; the first failing step's HRESULT otherwise.
struct ModuleIdentity {
    wchar_t path[kPathCapacity] = {};
    // A class id in braces takes 38 characters plus the terminator, so 40 is enough.
    wchar_t clsid[40] = {};
};

HRESULT readIdentity(ModuleIdentity& id) {
    ::SetLastError(ERROR_SUCCESS);
    const DWORD length = ::GetModuleFileNameW(ModuleInstance(), id.path, kPathCapacity);
    if (length == 0)
        return HRESULT_FROM_WIN32(::GetLastError());
    // A path that does not fit is cut and the buffer size is returned, so a length equal to the
    // capacity means truncation; registering a cut path would point COM at the wrong file.
    if (length >= kPathCapacity)
        return kInsufficientBuffer;
    if (::StringFromGUID2(CLSID_ZolteCamera, id.clsid, 40) == 0)
        return E_FAIL;
    return S_OK;
}

HRESULT writeString(HKEY key, const wchar_t* name, const wchar_t* value) {
    // The size of a REG_SZ value is in bytes and includes the terminator: "Both" takes (4 + 1) x 2
    // = 10.
    const auto bytes = static_cast<DWORD>((std::wcslen(value) + 1) * sizeof(wchar_t));
    return HRESULT_FROM_WIN32(
        ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes));
}

HRESULT writeComKeys(const std::wstring& classKey, const ModuleIdentity& id) {
    RegistryKey cls;
    // Opens the key if it already exists, so registering again simply overwrites the values,
    // including the path of a previous copy.
    LONG status = ::RegCreateKeyExW(HKEY_CLASSES_ROOT, classKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                    KEY_WRITE, nullptr, cls.put(), nullptr);
    if (status != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(status);
    HRESULT hr = writeString(cls.get(), nullptr, kCameraName);
    if (FAILED(hr))
        return hr;
    RegistryKey server;
    status = ::RegCreateKeyExW(cls.get(), L"InprocServer32", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                               nullptr, server.put(), nullptr);
    if (status != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(status);
    // The unnamed value of InprocServer32 is the DLL COM loads, and the one UnregisterCameraServer
    // compares with its own path.
    hr = writeString(server.get(), nullptr, id.path);
    if (FAILED(hr))
        return hr;
    // "Both" lets COM create the filter directly in a single-threaded or multithreaded apartment,
    // without a proxy.
    return writeString(server.get(), L"ThreadingModel", L"Both");
}

HRESULT registerInCategory(const ModuleIdentity& id) {
    const FilterSetup& setup = *g_Templates[0].setup;
    const FilterPinSetup& pinSetup = setup.pins[0];
    // `pinType`, `pin` and `filter` point to one another, so all three must stay alive until
    // RegisterFilter returns.
    const REGPINTYPES pinType{pinSetup.majorType, pinSetup.subType};
    REGFILTERPINS pin{};
    pin.strName = const_cast<LPWSTR>(pinSetup.name);
    pin.bRendered = pinSetup.rendered;
    pin.bOutput = pinSetup.output;
    pin.bZero = pinSetup.zeroInstances;
    pin.bMany = pinSetup.manyInstances;
    pin.clsConnectsToFilter = &CLSID_NULL;
    pin.strConnectsToPin = nullptr;
    pin.nMediaTypes = 1;
    pin.lpMediaType = &pinType;
    REGFILTER2 filter{};
    // Version 1 selects the REGFILTERPINS layout that `pin` uses.
    filter.dwVersion = 1;
    filter.dwMerit = setup.merit;
    // Just one pin record is built above, so the setup's pinCount must remain 1 unless this
    // becomes an array.
    filter.cPins = setup.pinCount;
    filter.rgPins = &pin;

    // COM for the filter mapper, left again only when this call joined it.
    const ComApartment com(COINIT_APARTMENTTHREADED);
    // Declared after `com`, so the interface is released before the apartment is left.
    ComPtr<IFilterMapper2> mapper;
    const HRESULT hr = ::CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_IFilterMapper2, mapper.putVoid());
    if (FAILED(hr))
        return hr;
    // The class id text doubles as the instance name in the category; UnregisterFilter has to be
    // given the same text to find the entry.
    return mapper->RegisterFilter(CLSID_ZolteCamera, kCameraName, nullptr, &CLSID_VideoInputDeviceCategory,
                                  id.clsid, &filter);
}

} // namespace

HRESULT RegisterCameraServer() {
    ModuleIdentity id;
    HRESULT hr = readIdentity(id);
    if (FAILED(hr))
        return hr;
    // Written COM keys stay when the mapper step fails afterwards.
    hr = writeComKeys(std::wstring(L"CLSID\\") + id.clsid, id);
    // Without its class keys the filter could be listed but not created, so the category step is
    // skipped.
    if (FAILED(hr))
        return hr;
    return registerInCategory(id);
}

HRESULT UnregisterCameraServer() {
    ModuleIdentity id;
    HRESULT hr = readIdentity(id);
    if (FAILED(hr))
        return hr;

    const std::wstring serverKey =
        std::wstring(L"SOFTWARE\\Classes\\CLSID\\") + id.clsid + L"\\InprocServer32";
    wchar_t registered[kPathCapacity] = {};
    // In bytes, not characters, on input as on output. A stored path too long for the buffer comes
    // back as an error status and ends the call below.
    DWORD bytes = sizeof registered;
    const LONG status = ::RegGetValueW(HKEY_LOCAL_MACHINE, serverKey.c_str(), nullptr, RRF_RT_REG_SZ, nullptr,
                                       registered, &bytes);
    // Nothing is registered, which is the state asked for, so unregistering twice succeeds.
    if (status == ERROR_FILE_NOT_FOUND || status == ERROR_PATH_NOT_FOUND)
        return S_OK;
    if (status != ERROR_SUCCESS)
        return HRESULT_FROM_WIN32(status);
    // Another copy of the filter owns the registration: leave it alone.
    if (::CompareStringOrdinal(registered, -1, id.path, -1, TRUE) != CSTR_EQUAL)
        return S_OK;

    {
        // The enclosing block releases the mapper and then COM before the class keys are deleted.
        const ComApartment com(COINIT_APARTMENTTHREADED);
        ComPtr<IFilterMapper2> mapper;
        // Without a mapper the category step is skipped, and the class keys are still deleted.
        if (SUCCEEDED(::CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IFilterMapper2, mapper.putVoid())))
            mapper->UnregisterFilter(&CLSID_VideoInputDeviceCategory, id.clsid, CLSID_ZolteCamera);
    }
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + id.clsid).c_str());
    // The outcomes of the category removal and the key deletion do not affect the result.
    return S_OK;
}

} // namespace zolte::dshow
