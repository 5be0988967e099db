#include "base/enumerators.h"

#include <new>

namespace zolte::dshow {
namespace {

// Next() may omit `fetched` only when asking for one item.
bool fetchedArgumentOk(ULONG count, const ULONG* fetched) {
    return fetched || count == 1;
}

template <class Self, class Interface> HRESULT queryEnumerator(Self* self, REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (riid == IID_IUnknown || riid == __uuidof(Interface)) {
        *ppv = static_cast<Interface*>(self);
        self->AddRef();
        return S_OK;
    }
    return E_NOINTERFACE;
}

} // namespace

CEnumPins::CEnumPins(CBaseFilter* filter, ULONG position)
    : m_filter(filter)
    , m_position(position) {
    m_filter->AddRef();
    ModuleObjects::Added();
}

CEnumPins::~CEnumPins() {
    m_filter->Release();
    ModuleObjects::Removed();
}

HRESULT STDMETHODCALLTYPE CEnumPins::QueryInterface(REFIID riid, void** ppv) {
    return queryEnumerator<CEnumPins, IEnumPins>(this, riid, ppv);
}
ULONG STDMETHODCALLTYPE CEnumPins::AddRef() {
    return static_cast<ULONG>(::InterlockedIncrement(&m_refCount));
}
ULONG STDMETHODCALLTYPE CEnumPins::Release() {
    const LONG count = ::InterlockedDecrement(&m_refCount);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

HRESULT STDMETHODCALLTYPE CEnumPins::Next(ULONG count, IPin** pins, ULONG* fetched) {
    if (!pins || !fetchedArgumentOk(count, fetched))
        return E_POINTER;
    ULONG got = 0;
    const auto total = static_cast<ULONG>(m_filter->GetPinCount());
    while (got < count && m_position < total) {
        IPin* pin = m_filter->GetPin(static_cast<int>(m_position++));
        if (!pin)
            break;
        pin->AddRef();
        pins[got++] = pin;
    }
    if (fetched)
        *fetched = got;
    return got == count ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE CEnumPins::Skip(ULONG count) {
    const auto total = static_cast<ULONG>(m_filter->GetPinCount());
    if (count > total - m_position) {
        m_position = total;
        return S_FALSE;
    }
    m_position += count;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CEnumPins::Reset() {
    m_position = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CEnumPins::Clone(IEnumPins** clone) {
    if (!clone)
        return E_POINTER;
    *clone = new (std::nothrow) CEnumPins(m_filter, m_position);
    return *clone ? S_OK : E_OUTOFMEMORY;
}

CEnumMediaTypes::CEnumMediaTypes(CBasePin* pin, ULONG position)
    : m_pin(pin)
    , m_position(position) {
    m_pin->AddRef();
    ModuleObjects::Added();
}

CEnumMediaTypes::~CEnumMediaTypes() {
    m_pin->Release();
    ModuleObjects::Removed();
}

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::QueryInterface(REFIID riid, void** ppv) {
    return queryEnumerator<CEnumMediaTypes, IEnumMediaTypes>(this, riid, ppv);
}
ULONG STDMETHODCALLTYPE CEnumMediaTypes::AddRef() {
    return static_cast<ULONG>(::InterlockedIncrement(&m_refCount));
}
ULONG STDMETHODCALLTYPE CEnumMediaTypes::Release() {
    const LONG count = ::InterlockedDecrement(&m_refCount);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched) {
    if (!types || !fetchedArgumentOk(count, fetched))
        return E_POINTER;
    ULONG got = 0;
    HRESULT failure = S_OK;
    while (got < count) {
        CMediaType type;
        const HRESULT hr = m_pin->GetMediaType(static_cast<int>(m_position), &type);
        if (hr != S_OK) {
            if (FAILED(hr))
                failure = hr;
            break;
        }
        AM_MEDIA_TYPE* copy = CreateMediaType(&type);
        if (!copy) {
            failure = E_OUTOFMEMORY;
            break;
        }
        types[got++] = copy;
        ++m_position;
    }
    if (FAILED(failure)) {
        // Hand out all or nothing when a copy fails.
        while (got > 0)
            DeleteMediaType(types[--got]);
        if (fetched)
            *fetched = 0;
        return failure;
    }
    if (fetched)
        *fetched = got;
    return got == count ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::Skip(ULONG count) {
    while (count > 0) {
        CMediaType type;
        if (m_pin->GetMediaType(static_cast<int>(m_position), &type) != S_OK)
            return S_FALSE;
        ++m_position;
        --count;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::Reset() {
    m_position = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CEnumMediaTypes::Clone(IEnumMediaTypes** clone) {
    if (!clone)
        return E_POINTER;
    *clone = new (std::nothrow) CEnumMediaTypes(m_pin, m_position);
    return *clone ? S_OK : E_OUTOFMEMORY;
}

} // namespace zolte::dshow
