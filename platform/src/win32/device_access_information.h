#pragma once

// The two runtime interfaces of Windows.Devices.Enumeration.DeviceAccessInformation that the camera
// privacy check calls; the SDK headers of this toolchain do not declare them. Only the slot order and
// the identifiers matter: methods up to get_CurrentStatus, in vtable order after IInspectable.

#include <windows.h>

#include <inspectable.h>
#include <winstring.h>

namespace zolte::platform::win::detail {

inline constexpr wchar_t kDeviceAccessInformationClass[] =
    L"Windows.Devices.Enumeration.DeviceAccessInformation";

// {574BD3D3-5F30-45CD-8A94-724FE5973084}
inline constexpr GUID kIidDeviceAccessInformationStatics{
    0x574BD3D3, 0x5F30, 0x45CD, {0x8A, 0x94, 0x72, 0x4F, 0xE5, 0x97, 0x30, 0x84}};

enum DeviceClassValue : INT32 { DeviceClassVideoCapture = 4 };
enum DeviceAccessStatusValue : INT32 {
    DeviceAccessUnspecified = 0,
    DeviceAccessAllowed = 1,
    DeviceAccessDeniedByUser = 2,
    DeviceAccessDeniedBySystem = 3,
};

struct EventToken {
    INT64 value;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

struct IDeviceAccessInformation : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE add_AccessChanged(IUnknown* handler, EventToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_AccessChanged(EventToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentStatus(INT32* status) = 0;
};

struct IDeviceAccessInformationStatics : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE CreateFromId(HSTRING deviceId, IDeviceAccessInformation** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateFromDeviceClassId(GUID deviceClassId,
                                                              IDeviceAccessInformation** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateFromDeviceClass(INT32 deviceClass,
                                                            IDeviceAccessInformation** value) = 0;
};

#pragma GCC diagnostic pop

} // namespace zolte::platform::win::detail
