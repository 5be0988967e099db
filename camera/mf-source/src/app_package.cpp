/*
 * Adds the current app package's family name to a set of attributes, where there is one. The
 * lookup goes through a Windows Runtime factory that is cached under a lock and kept until
 * releaseCachedActivationFactories. Running without a package is a normal case, so a failed lookup
 * is traced and reported as success.
 */
#include "app_package.h"

#include <mutex>
#include <roapi.h>
#include <zolte/com/com_ptr.h>
#include <zolte/com/failure.h>
#include <zolte/com/srw_lock.h>
#include <zolte/com/trace.h>
#include <zolte/winsdk/app_info.h>
#include <zolte/winsdk/mf_guids.h>

using zolte::com::ComPtr;

namespace winrt::WindowsSample::implementation {
namespace {

zolte::com::SrwLock g_factoryLock;
// A raw pointer on purpose: no release may run from the module's static destructors at process exit.
IAppInfoStatics* g_appInfoStatics = nullptr;

HRESULT appInfoStatics(ComPtr<IAppInfoStatics>& statics) noexcept {
    std::lock_guard lock(g_factoryLock);
    if (!g_appInfoStatics) {
        HSTRING_HEADER header;
        HSTRING className = nullptr;
        // The length excludes the terminating null, as WindowsCreateStringReference requires. The
        // reference uses the header on the stack, so it needs no delete and must not leave this
        // block.
        const UINT32 length = ARRAYSIZE(RuntimeClass_Windows_ApplicationModel_AppInfo) - 1;
        if (const HRESULT hr = ::WindowsCreateStringReference(RuntimeClass_Windows_ApplicationModel_AppInfo,
                                                              length, &header, &className);
            FAILED(hr))
            return hr;
        if (const HRESULT hr = ::RoGetActivationFactory(className, __uuidof(IAppInfoStatics),
                                                        reinterpret_cast<void**>(&g_appInfoStatics));
            FAILED(hr))
            return hr;
    }
    // The caller holds its own reference, so the cached one can be released while a lookup is
    // still using the factory.
    statics = ComPtr<IAppInfoStatics>(g_appInfoStatics);
    return S_OK;
}

// An HSTRING owned for the scope.
class OwnedHString {
public:
    OwnedHString() noexcept = default;
    // A null HSTRING is a valid empty string, so this also holds when put() was never filled.
    ~OwnedHString() { ::WindowsDeleteString(m_value); }
    OwnedHString(const OwnedHString&) = delete;
    OwnedHString& operator=(const OwnedHString&) = delete;
    // Does not free an earlier value, so use it once per object.
    [[nodiscard]] HSTRING* put() noexcept { return &m_value; }
    [[nodiscard]] const wchar_t* text() const noexcept {
        return ::WindowsGetStringRawBuffer(m_value, nullptr);
    }

private:
    HSTRING m_value = nullptr;
};

} // namespace

HRESULT addPackageFamilyName(IMFAttributes* attributes) noexcept {
    ComPtr<IAppInfoStatics> statics;
    ComPtr<IAppInfo> appInfo;
    HRESULT hr = appInfoStatics(statics);
    if (SUCCEEDED(hr))
        hr = statics->get_Current(appInfo.put());
    if (SUCCEEDED(hr)) {
        ZOLTE_TRACE(L"AppInfo: %p ", static_cast<void*>(appInfo.get()));
        if (!appInfo)
            return S_OK;
        OwnedHString familyName;
        hr = appInfo->get_PackageFamilyName(familyName.put());
        if (SUCCEEDED(hr)) {
            ZOLTE_TRACE(L"PFN: %ls \n", familyName.text());
            // The one failure passed on to the caller: the name was found but could not be stored.
            ZOLTE_RETURN_IF_FAILED(attributes->SetString(
                MF_VIRTUALCAMERA_CONFIGURATION_APP_PACKAGE_FAMILY_NAME, familyName.text()));
            return S_OK;
        }
    }
    ZOLTE_TRACE(L"Not running in app package");
    return S_OK;
}

void releaseCachedActivationFactories() noexcept {
    std::lock_guard lock(g_factoryLock);
    if (g_appInfoStatics)
        g_appInfoStatics->Release();
    // Cleared under the lock, so a later lookup fetches the factory again and a second release
    // does nothing.
    g_appInfoStatics = nullptr;
}

} // namespace winrt::WindowsSample::implementation
