#pragma once

#include "zolte/com/com_ptr.h"
#include "zolte/com/module_count.h"

#include <atomic>
#include <objbase.h>
#include <type_traits>
#include <utility>

namespace zolte::com {

// An entry of Implements that derives from `Base` and answers the interface ids of `Answers` (typically
// `Base` and the interfaces it extends) with that one vtable.
template <class Base, class... Answers> struct Chain {};

namespace detail {

template <class Entry> struct EntryTraits {
    using Base = Entry;
    static bool answer(REFIID riid, Entry* self, void** ppv) noexcept {
        if (riid != __uuidof(Entry))
            return false;
        *ppv = self;
        return true;
    }
};

template <class B, class... Answers> struct EntryTraits<Chain<B, Answers...>> {
    using Base = B;
    static bool answer(REFIID riid, B* self, void** ppv) noexcept {
        return ((riid == __uuidof(Answers) ? (*ppv = static_cast<Answers*>(self), true) : false) || ...);
    }
};

template <class First, class...> struct FirstOf { using type = First; };

} // namespace detail

// COM interfaces have no virtual destructor by design; objects are destroyed through Release only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The COM object base: reference count, interface table, module object count, and agility (answers
// IAgileObject and hands out the free-threaded marshaler for IMarshal, so any apartment may call it
// directly). Interface lookups use static_cast, so an entry the class does not derive from is refused at
// compile time.
template <class... Entries> class Implements : public detail::EntryTraits<Entries>::Base... {
    using FirstBase = typename detail::EntryTraits<typename detail::FirstOf<Entries...>::type>::Base;

public:
    Implements(const Implements&) = delete;
    Implements& operator=(const Implements&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) noexcept override {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IAgileObject)) {
            *ppv = identity();
        } else if (riid == __uuidof(IMarshal)) {
            return queryMarshaler(ppv);
        } else if (!(detail::EntryTraits<Entries>::answer(
                         riid, static_cast<typename detail::EntryTraits<Entries>::Base*>(this), ppv) ||
                     ...)) {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }

    ULONG STDMETHODCALLTYPE AddRef() noexcept override { return ++m_refs; }

    ULONG STDMETHODCALLTYPE Release() noexcept override {
        const ULONG remaining = --m_refs;
        if (remaining == 0)
            delete this;
        return remaining;
    }

    // A new reference unless the last one is already gone (the object is being destroyed): lets an
    // object that points back at its owner without holding it hand the owner out safely.
    [[nodiscard]] bool tryAddRef() noexcept {
        ULONG refs = m_refs.load();
        while (refs != 0)
            if (m_refs.compare_exchange_weak(refs, refs + 1))
                return true;
        return false;
    }

protected:
    Implements() noexcept { moduleObjectCreated(); }
    virtual ~Implements() {
        if (IUnknown* marshaler = m_marshaler.load())
            marshaler->Release();
        moduleObjectDestroyed();
    }

    [[nodiscard]] IUnknown* identity() noexcept { return static_cast<FirstBase*>(this); }

private:
    HRESULT queryMarshaler(void** ppv) noexcept {
        IUnknown* marshaler = m_marshaler.load();
        if (!marshaler) {
            IUnknown* created = nullptr;
            if (HRESULT hr = ::CoCreateFreeThreadedMarshaler(identity(), &created); FAILED(hr))
                return hr;
            if (m_marshaler.compare_exchange_strong(marshaler, created))
                marshaler = created;
            else
                created->Release(); // another thread won; `marshaler` now holds its object
        }
        return marshaler->QueryInterface(__uuidof(IMarshal), ppv);
    }

    std::atomic<ULONG> m_refs{1};
    std::atomic<IUnknown*> m_marshaler{nullptr};
};

#pragma GCC diagnostic pop

// Creates a COM object with one reference, owned by the result. Allocation failure throws bad_alloc,
// which every COM entry turns into E_OUTOFMEMORY.
template <class T, class... Args> [[nodiscard]] ComPtr<T> make(Args&&... args) {
    return ComPtr<T>::attach(new T(std::forward<Args>(args)...));
}

} // namespace zolte::com
