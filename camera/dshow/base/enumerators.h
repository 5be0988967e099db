#pragma once

#include "base/base_filter.h"
#include "base/base_pin.h"
#include "base/com_object.h"

#include <new>

namespace zolte::dshow {

// An enumerator that walks its source by position. `Items` says how to fetch the item at a position
// from the source (S_OK, S_FALSE past the end, or a failure) and how to give a fetched item back.
// Holds a reference on the source for its life.
template <class Interface, class Items> class CEnumByPosition final : public ComObject<Interface> {
public:
    using Source = typename Items::Source;
    using Item = typename Items::Item;

    CEnumByPosition(Source* source, ULONG position)
        : m_source(source)
        , m_position(position) {
        m_source->AddRef();
    }
    ~CEnumByPosition() override { m_source->Release(); }

    HRESULT STDMETHODCALLTYPE Next(ULONG count, Item* items, ULONG* fetched) override {
        // `fetched` may be left out only when asking for one item.
        if (!items || (!fetched && count != 1))
            return E_POINTER;
        ULONG got = 0;
        HRESULT hr = S_OK;
        while (got < count && (hr = Items::Fetch(m_source, m_position, &items[got])) == S_OK) {
            ++got;
            ++m_position;
        }
        if (FAILED(hr)) {
            // All or nothing when an item cannot be handed out.
            while (got > 0)
                Items::Discard(items[--got]);
            if (fetched)
                *fetched = 0;
            return hr;
        }
        if (fetched)
            *fetched = got;
        return got == count ? S_OK : S_FALSE;
    }

    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        for (; count > 0; --count) {
            Item item{};
            if (Items::Fetch(m_source, m_position, &item) != S_OK)
                return S_FALSE;
            Items::Discard(item);
            ++m_position;
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Reset() override {
        m_position = 0;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Clone(Interface** clone) override {
        if (!clone)
            return E_POINTER;
        *clone = new (std::nothrow) CEnumByPosition(m_source, m_position);
        return *clone ? S_OK : E_OUTOFMEMORY;
    }

private:
    Source* m_source;
    ULONG m_position;
};

// A filter's pins, each with a reference.
struct PinItems {
    using Source = CBaseFilter;
    using Item = IPin*;
    static HRESULT Fetch(CBaseFilter* filter, ULONG position, IPin** pin);
    static void Discard(IPin* pin) { pin->Release(); }
};

// A pin's preferred media types, as task-memory copies.
struct MediaTypeItems {
    using Source = CBasePin;
    using Item = AM_MEDIA_TYPE*;
    static HRESULT Fetch(CBasePin* pin, ULONG position, AM_MEDIA_TYPE** type);
    static void Discard(AM_MEDIA_TYPE* type) { DeleteMediaType(type); }
};

using CEnumPins = CEnumByPosition<IEnumPins, PinItems>;
using CEnumMediaTypes = CEnumByPosition<IEnumMediaTypes, MediaTypeItems>;

} // namespace zolte::dshow
