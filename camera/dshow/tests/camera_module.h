#pragma once

#include <windows.h>

#include <dshow.h>
#include <string>
#include <zolte/platform/win/com_ptr.h>

namespace zolte::dshow::test {

using platform::win::ComPtr;

// The filter DLL as an application meets it: loaded from beside the test program, objects made through
// its exported class factory.
class CameraModule {
public:
    explicit CameraModule(const std::wstring& path = DefaultPath());
    ~CameraModule();
    CameraModule(const CameraModule&) = delete;
    CameraModule& operator=(const CameraModule&) = delete;

    [[nodiscard]] bool loaded() const { return m_module != nullptr; }
    [[nodiscard]] HMODULE handle() const { return m_module; }
    template <class F> F* Export(const char* name) const {
        return reinterpret_cast<F*>(reinterpret_cast<void*>(::GetProcAddress(m_module, name)));
    }
    HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** ppv) const;
    HRESULT CanUnloadNow() const;
    ComPtr<IBaseFilter> CreateFilter() const;

    [[nodiscard]] static std::wstring DefaultPath();
    [[nodiscard]] static CLSID ClassId();

private:
    HMODULE m_module = nullptr;
};

// The filter's one pin.
ComPtr<IPin> CapturePin(IBaseFilter* filter);

} // namespace zolte::dshow::test
