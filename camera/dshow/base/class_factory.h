#pragma once

#include <windows.h>

#include "base/com_object.h"
#include "base/unknown.h"

namespace zolte::dshow {

// Creates an object for the class factory: `outer` is the aggregating object (or null); on failure the
// function returns null and stores the reason in `*phr`.
using CreateInstanceFunction = CUnknown* (*)(IUnknown* outer, HRESULT* phr);

// Registration data of one filter pin and of the filter, as the filter mapper takes it.
struct FilterPinSetup {
    const wchar_t* name;
    bool rendered;
    bool output;
    bool zeroInstances;
    bool manyInstances;
    const GUID* majorType;
    const GUID* subType;
};

struct FilterSetup {
    const CLSID* clsid;
    const wchar_t* name;
    DWORD merit;
    UINT pinCount;
    const FilterPinSetup* pins;
};

// One COM class that the module serves.
struct CFactoryTemplate {
    const wchar_t* name;
    const CLSID* clsid;
    CreateInstanceFunction create;
    void (*initialise)(BOOL loading, const CLSID* clsid);
    const FilterSetup* setup;
};

// The module's table of classes; the module defines both.
extern const CFactoryTemplate g_Templates[];
extern const int g_cTemplates;

// The class factory of one template. It takes no lock.
class CClassFactory final : public ComObject<IClassFactory> {
public:
    explicit CClassFactory(const CFactoryTemplate* entry);
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;

private:
    const CFactoryTemplate* m_template;
};

// What the module's exports delegate to.
HRESULT BaseDllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv);
HRESULT BaseDllCanUnloadNow();
BOOL BaseDllEntryPoint(HINSTANCE instance, DWORD reason, void* reserved);
// The module handle recorded at process attach.
[[nodiscard]] HINSTANCE ModuleInstance();

} // namespace zolte::dshow
