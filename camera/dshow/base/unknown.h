#pragma once

#include <atomic>
#include <unknwn.h>

// COM objects die through Release, never through a pointer to an interface, so the interfaces have no
// virtual destructor by design.
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

namespace zolte::dshow {

// The inner IUnknown of an object that can be aggregated: its methods never delegate to the outer object.
struct INonDelegatingUnknown {
    virtual HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG STDMETHODCALLTYPE NonDelegatingAddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE NonDelegatingRelease() = 0;

protected:
    ~INonDelegatingUnknown() = default;
};

// Counts every live COM object of the module, for DllCanUnloadNow.
class ModuleObjects {
public:
    static void Added() { s_objects.fetch_add(1); }
    static void Removed() { s_objects.fetch_sub(1); }
    static void Lock(bool lock) { s_locks.fetch_add(lock ? 1 : -1); }
    [[nodiscard]] static bool Idle() { return s_objects.load() == 0 && s_locks.load() == 0; }

private:
    static inline std::atomic<long> s_objects{0};
    static inline std::atomic<long> s_locks{0};
};

// Reference counting and aggregation. Without an outer object the owner is the object's own
// non-delegating unknown, so the public IUnknown of every interface reaches it either way.
class CUnknown : public INonDelegatingUnknown {
public:
    CUnknown(const wchar_t* objectName, IUnknown* outer);
    virtual ~CUnknown();
    CUnknown(const CUnknown&) = delete;
    CUnknown& operator=(const CUnknown&) = delete;

    // Answers IUnknown with the non-delegating unknown itself; everything else E_NOINTERFACE.
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE NonDelegatingAddRef() override;
    ULONG STDMETHODCALLTYPE NonDelegatingRelease() override;

    [[nodiscard]] IUnknown* GetOwner() const { return m_owner; }

protected:
    std::atomic<long> m_refCount{0};

private:
    IUnknown* m_owner;
};

// Hands out `object` as `Interface`, with a reference taken through the interface's own AddRef.
template <class Interface> HRESULT GetInterface(Interface* object, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = object;
    object->AddRef();
    return S_OK;
}

// The public IUnknown of every interface an object implements: all three go to the owner.
#define ZOLTE_DECLARE_IUNKNOWN                                                                               \
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {                             \
        return GetOwner()->QueryInterface(riid, ppv);                                                        \
    }                                                                                                        \
    ULONG STDMETHODCALLTYPE AddRef() override {                                                              \
        return GetOwner()->AddRef();                                                                         \
    }                                                                                                        \
    ULONG STDMETHODCALLTYPE Release() override {                                                             \
        return GetOwner()->Release();                                                                        \
    }

} // namespace zolte::dshow
