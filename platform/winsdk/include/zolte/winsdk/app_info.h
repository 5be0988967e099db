#pragma once

// Windows.ApplicationModel.AppInfo: the package identity of the calling application (Windows 10 2004+).

#include <inspectable.h>
#include <winstring.h>

inline constexpr wchar_t RuntimeClass_Windows_ApplicationModel_AppInfo[] =
    L"Windows.ApplicationModel.AppInfo";

struct IAppDisplayInfo; // not used; only its pointer type appears below
struct IUser;           // not used; only its pointer type appears below

struct IAppInfo : public IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Id(HSTRING* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AppUserModelId(HSTRING* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DisplayInfo(IAppDisplayInfo** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_PackageFamilyName(HSTRING* value) = 0;
};
__CRT_UUID_DECL(IAppInfo, 0xCF7F59B3, 0x6A09, 0x4DE8, 0xA6, 0xC0, 0x57, 0x92, 0xD5, 0x68, 0x80, 0xD1)

struct IAppInfoStatics : public IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Current(IAppInfo** value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFromAppUserModelId(HSTRING appUserModelId, IAppInfo** result) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFromAppUserModelIdForUser(IUser* user, HSTRING appUserModelId,
                                                                   IAppInfo** result) = 0;
};
__CRT_UUID_DECL(IAppInfoStatics, 0xCF1F782A, 0xE48B, 0x4F0C, 0x9B, 0x0B, 0x79, 0xC3, 0xF8, 0x95, 0x7D, 0xD7)
