/*
 * Declares the types needed to create and drive a virtual camera without linking to its library. A
 * caller loads the module named at the end, looks up the two functions and casts them to the PFN
 * types, can ask whether a camera type is supported, and then creates an IMFVirtualCamera. The
 * camera hands out IMFCameraSyncObject through its two CreateSync methods. Method order, parameter
 * types and enum values are all binary contract with the system library and cannot be rearranged.
 */
#pragma once

// The Windows 11 virtual camera (mfsensorgroup.dll). mingw's import library lacks the two functions:
// callers look them up by name with GetProcAddress.

#include <devpropdef.h>
#include <mfidl.h>

// The numbers cross into the system library as they are, so they are spelled out and must not be
// renumbered.
enum MFVirtualCameraType {
    MFVirtualCameraType_SoftwareCameraSource = 0,
};

// Session ties the camera to the object that created it; System lets it outlive that object until
// it is removed.
enum MFVirtualCameraLifetime {
    MFVirtualCameraLifetime_Session = 0,
    MFVirtualCameraLifetime_System = 1,
};

// Chooses whether the camera is there for the current user or for all users of the machine.
enum MFVirtualCameraAccess {
    MFVirtualCameraAccess_CurrentUser = 0,
    MFVirtualCameraAccess_AllUsers = 1,
};

// Slots 3 and 4 follow the three of IUnknown. Shutdown returns nothing, unlike the camera's own
// Shutdown, so there is no result to check.
struct IMFCameraSyncObject : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE WaitOnSignal(DWORD timeOutInMs) = 0;
    virtual void STDMETHODCALLTYPE Shutdown() = 0;
};
__CRT_UUID_DECL(IMFCameraSyncObject, 0x6338B23A, 0x3042, 0x49D2, 0xA3, 0xEA, 0xEC, 0x0F, 0xED, 0x81, 0x54,
                0x07)

struct IMFVirtualCamera : public IMFAttributes {
    // First slot after IUnknown (0 to 2) and the thirty methods of IMFAttributes (3 to 32), hence
    // slot 33.
    virtual HRESULT STDMETHODCALLTYPE AddDeviceSourceInfo(LPCWSTR DeviceSourceInfo) = 0;
    // The value goes as raw bytes: Type says how to read pbData and cbData gives its length in
    // bytes.
    virtual HRESULT STDMETHODCALLTYPE AddProperty(const DEVPROPKEY* pKey, DEVPROPTYPE Type,
                                                  const BYTE* pbData, ULONG cbData) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddRegistryEntry(LPCWSTR EntryName, LPCWSTR SubkeyPath, DWORD dwRegType,
                                                       const BYTE* pbData, ULONG cbData) = 0;
    virtual HRESULT STDMETHODCALLTYPE Start(IMFAsyncCallback* pCallback) = 0;
    virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
    virtual HRESULT STDMETHODCALLTYPE Remove() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMediaSource(IMFMediaSource** ppMediaSource) = 0;
    // Two buffers, each with its own length: the property payload and the data. dataWritten
    // reports how many bytes came back.
    virtual HRESULT STDMETHODCALLTYPE SendCameraProperty(REFGUID propertySet, ULONG propertyId,
                                                         ULONG propertyFlags, void* propertyPayload,
                                                         ULONG propertyPayloadLength, void* data,
                                                         ULONG dataLength, ULONG* dataWritten) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateSyncEvent(REFGUID kseventSet, ULONG kseventId, ULONG kseventFlags,
                                                      HANDLE eventHandle,
                                                      IMFCameraSyncObject** cameraSyncObject) = 0;
    // Like CreateSyncEvent, but with a semaphore and the amount to adjust its count by.
    virtual HRESULT STDMETHODCALLTYPE CreateSyncSemaphore(REFGUID kseventSet, ULONG kseventId,
                                                          ULONG kseventFlags, HANDLE semaphoreHandle,
                                                          LONG semaphoreAdjustment,
                                                          IMFCameraSyncObject** cameraSyncObject) = 0;
    virtual HRESULT STDMETHODCALLTYPE Shutdown() = 0;
};
__CRT_UUID_DECL(IMFVirtualCamera, 0x1C08A864, 0xEF6C, 0x4C75, 0xAF, 0x59, 0x5F, 0x2D, 0x68, 0xDA, 0x95, 0x63)

using PFN_MFCreateVirtualCamera = HRESULT(STDAPICALLTYPE*)(MFVirtualCameraType type,
                                                           MFVirtualCameraLifetime lifetime,
                                                           MFVirtualCameraAccess access, LPCWSTR friendlyName,
                                                           LPCWSTR sourceId, const GUID* categories,
                                                           ULONG categoryCount,
                                                           IMFVirtualCamera** virtualCamera);
using PFN_MFIsVirtualCameraTypeSupported = HRESULT(STDAPICALLTYPE*)(MFVirtualCameraType type,
                                                                    BOOL* supported);

// The module that holds the functions above and the sensor-profile functions.
inline constexpr wchar_t kMfSensorGroupModule[] = L"mfsensorgroup.dll";
