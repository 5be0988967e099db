/*
 * Builds a collection of two sensor profiles through functions found by name in a system library.
 * createSensorProfileCollection first fills a SensorProfileApi, then creates the collection, then
 * makes, filters and adds one profile per table row. A failure returns at once, and the caller's
 * pointer stays null until the whole collection is ready.
 */
#include "sensor_profiles.h"

#include <windows.h>

#include <zolte/com/com_ptr.h>
#include <zolte/com/failure.h>
#include <zolte/winsdk/mf_guids.h>
#include <zolte/winsdk/mf_virtual_camera.h>
#include <zolte/winsdk/sensor_profile.h>

using zolte::com::ComPtr;

namespace winrt::WindowsSample::implementation {
namespace {

struct SensorProfileApi {
    PFN_MFCreateSensorProfile createProfile = nullptr;
    PFN_MFCreateSensorProfileCollection createCollection = nullptr;
};

// A last error of zero would convert to S_OK and let a failed lookup pass as success, so it
// becomes E_FAIL.
HRESULT lastErrorResult() noexcept {
    const DWORD error = ::GetLastError();
    return error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error);
}

// The library stays loaded: the profiles it creates outlive any one call.
HRESULT loadSensorProfileApi(SensorProfileApi& api) noexcept {
    // The search is limited to the System32 directory, so a file of that name beside the host
    // process is not loaded.
    HMODULE module = ::LoadLibraryExW(kMfSensorGroupModule, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    ZOLTE_RETURN_HR_IF(lastErrorResult(), module == nullptr);
    api.createProfile =
        reinterpret_cast<PFN_MFCreateSensorProfile>(::GetProcAddress(module, "MFCreateSensorProfile"));
    ZOLTE_RETURN_HR_IF(lastErrorResult(), api.createProfile == nullptr);
    api.createCollection = reinterpret_cast<PFN_MFCreateSensorProfileCollection>(
        ::GetProcAddress(module, "MFCreateSensorProfileCollection"));
    ZOLTE_RETURN_HR_IF(lastErrorResult(), api.createCollection == nullptr);
    return S_OK;
}

// The type is held by reference, so the GUID must outlive the row.
struct ProfileRow {
    const GUID& type;
    const wchar_t* filter;
};

} // namespace

HRESULT createSensorProfileCollection(IUnknown** result) noexcept {
    *result = nullptr;
    SensorProfileApi api;
    ZOLTE_RETURN_IF_FAILED(loadSensorProfileApi(api));
    ComPtr<IMFSensorProfileCollection> collection;
    ZOLTE_RETURN_IF_FAILED(api.createCollection(collection.put()));
    const ProfileRow rows[] = {
        {KSCAMERAPROFILE_Legacy, L"((RES==;FRT<=30,1;SUT==))"},
        {KSCAMERAPROFILE_HighFrameRate, L"((RES==;FRT>=60,1;SUT==))"},
    };
    for (const ProfileRow& row : rows) {
        ComPtr<IMFSensorProfile> profile;
        ZOLTE_RETURN_IF_FAILED(api.createProfile(row.type, 0, nullptr, profile.put()));
        ZOLTE_RETURN_IF_FAILED(profile->AddProfileFilter(0, row.filter));
        ZOLTE_RETURN_IF_FAILED(collection->AddProfile(profile.get()));
    }
    *result = collection.detach();
    return S_OK;
}

} // namespace winrt::WindowsSample::implementation
