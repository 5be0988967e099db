// The four functions of the system library that the virtual camera code looks up.
#include "recorder.h"
#include "sensor_profile.h"
#include "virtual_camera.h"

#include <mfapi.h>
#include <zolte/com/implements.h>

using namespace zolte::standin;
using zolte::com::ComPtr;

// Checks the output pointer, records the call, lets the script fail it, and then builds the
// camera. The detached reference belongs to the caller, who must release it.
extern "C" HRESULT STDAPICALLTYPE MFCreateVirtualCamera(MFVirtualCameraType type,
                                                        MFVirtualCameraLifetime lifetime,
                                                        MFVirtualCameraAccess access, LPCWSTR friendlyName,
                                                        LPCWSTR sourceId, const GUID* categories,
                                                        ULONG categoryCount,
                                                        IMFVirtualCamera** camera) noexcept try {
    if (!camera)
        return E_POINTER;
    *camera = nullptr;
    // Recorded before any other check, so that refused and scripted failing calls show up as well.
    // Null strings are written as "(null)", because a std::wstring cannot be built from a null
    // pointer; a call without categories ends in "categories=none/0".
    record(L"create type=" + std::to_wstring(type) + L" lifetime=" + std::to_wstring(lifetime) + L" access=" +
           std::to_wstring(access) + L" name=" + (friendlyName ? friendlyName : L"(null)") + L" source=" +
           (sourceId ? sourceId : L"(null)") + L" categories=" + (categories ? L"list" : L"none") + L"/" +
           std::to_wstring(categoryCount));
    if (const HRESULT hr = scriptedFailure(L"Create"); FAILED(hr))
        return hr;
    GUID classId{};
    // The source id must be text that CLSIDFromString can turn into a class id; otherwise *camera
    // stays null.
    if (!sourceId || FAILED(::CLSIDFromString(sourceId, &classId)))
        return E_INVALIDARG;
    ComPtr<IMFAttributes> store;
    if (const HRESULT hr = ::MFCreateAttributes(store.put(), 2); FAILED(hr))
        return hr;
    *camera = zolte::com::make<VirtualCamera>(classId, store.get()).detach();
    return S_OK;
} catch (...) {
    // An exception must not leave a noexcept function, where it would end the process, so it
    // becomes an error code.
    return E_OUTOFMEMORY;
}

// An unsupported type is an answer, not an error: the call returns S_OK and sets FALSE.
extern "C" HRESULT STDAPICALLTYPE MFIsVirtualCameraTypeSupported(MFVirtualCameraType type,
                                                                 BOOL* supported) noexcept {
    if (!supported)
        return E_POINTER;
    *supported = type == MFVirtualCameraType_SoftwareCameraSource;
    return S_OK;
}

extern "C" HRESULT STDAPICALLTYPE MFCreateSensorProfile(REFGUID type, UINT32 index, LPCWSTR constraints,
                                                        IMFSensorProfile** profile) noexcept try {
    if (!profile)
        return E_POINTER;
    // The line reads "profile", the type, the index and "create", followed by the constraints when
    // there are some.
    record(L"profile " + guidString(type) + L" " + std::to_wstring(index) + L" create" +
           (constraints ? std::wstring(L" ") + constraints : L""));
    *profile = zolte::com::make<SensorProfile>(SENSORPROFILEID{type, index, 0}).detach();
    return S_OK;
} catch (...) {
    return E_OUTOFMEMORY;
}

extern "C" HRESULT STDAPICALLTYPE
MFCreateSensorProfileCollection(IMFSensorProfileCollection** collection) noexcept try {
    // Each call makes a new collection, and the caller owns the reference it gets.
    if (!collection)
        return E_POINTER;
    *collection = zolte::com::make<SensorProfileCollection>().detach();
    return S_OK;
} catch (...) {
    return E_OUTOFMEMORY;
}
