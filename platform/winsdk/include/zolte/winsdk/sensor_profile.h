/*
 * Declares the sensor profile interfaces, the profile id they exchange and the pointer types for
 * the two creation functions. A caller fetches those functions by name, creates a collection and
 * profiles, fills each profile with filters and adds it to the collection. Layout and method order
 * must match the system library exactly.
 */
#pragma once

// Sensor profiles (mfsensorgroup.dll). The functions are looked up at run time: a module that uses them
// must still load where the library is missing.

#include <mfidl.h>

// Passed by pointer to the library, so the layout is fixed: 16 bytes of GUID and two 4-byte
// integers make 24. Without the Unused field it would be 20.
struct SENSORPROFILEID {
    GUID Type;
    UINT32 Index;
    UINT32 Unused;
};
static_assert(sizeof(SENSORPROFILEID) == 24);

struct IMFSensorProfile : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetProfileId(SENSORPROFILEID* pId) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddProfileFilter(UINT32 StreamId, LPCWSTR wzFilterSetString) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsMediaTypeSupported(UINT32 StreamId, IMFMediaType* pMediaType,
                                                           BOOL* pfSupported) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddBlockedControl(LPCWSTR wzBlockedControl) = 0;
};
__CRT_UUID_DECL(IMFSensorProfile, 0x22F765D1, 0x8DAB, 0x4107, 0x84, 0x6D, 0x56, 0xBA, 0xF7, 0x22, 0x15, 0xE7)

struct IMFSensorProfileCollection : public IUnknown {
    // Returns the count itself, not an HRESULT, so SUCCEEDED must not be applied to it.
    virtual DWORD STDMETHODCALLTYPE GetProfileCount() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetProfile(DWORD Index, IMFSensorProfile** ppProfile) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddProfile(IMFSensorProfile* pProfile) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindProfile(SENSORPROFILEID* ProfileId,
                                                  IMFSensorProfile** ppProfile) = 0;
    // Both removals return void: a caller gets no word on whether a profile was found.
    virtual void STDMETHODCALLTYPE RemoveProfileByIndex(DWORD Index) = 0;
    virtual void STDMETHODCALLTYPE RemoveProfile(SENSORPROFILEID* ProfileId) = 0;
};
__CRT_UUID_DECL(IMFSensorProfileCollection, 0xC95EA55B, 0x0187, 0x48BE, 0x93, 0x53, 0x8D, 0x25, 0x07, 0x66,
                0x23, 0x51)

using PFN_MFCreateSensorProfile = HRESULT(STDAPICALLTYPE*)(REFGUID ProfileType, UINT32 ProfileIndex,
                                                           LPCWSTR Constraints, IMFSensorProfile** ppProfile);
using PFN_MFCreateSensorProfileCollection =
    HRESULT(STDAPICALLTYPE*)(IMFSensorProfileCollection** ppSensorProfile);
