/*
 * Keeps a filter's state, clock and graph membership, over pins that a derived class supplies
 * through GetPinCount and GetPin. Stop and Pause walk the connected pins and call Inactive or
 * Active on them, and Run goes through Pause when the filter is stopped, so the pins are activated
 * before the state becomes running. The state, clock and graph fields are changed under the lock
 * passed to the constructor, which must outlive the filter.
 */
#include "base/base_filter.h"

#include "base/base_pin.h"
#include "base/enumerators.h"

#include <cwchar>
#include <new>

namespace zolte::dshow {

CBaseFilter::CBaseFilter(const wchar_t* objectName, IUnknown* outer, CCritSec* stateLock, const CLSID& clsid)
    : CUnknown(objectName, outer)
    , m_stateLock(stateLock)
    , m_clsid(clsid) {}

CBaseFilter::~CBaseFilter() {
    // The clock is the one interface held with a reference; the graph and its sink are not
    // counted, so they are not released here.
    if (m_clock)
        m_clock->Release();
}

HRESULT STDMETHODCALLTYPE CBaseFilter::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // IBaseFilter derives from IMediaFilter, which derives from IPersist, so one base serves all
    // three. Other ids, IUnknown included, go to CUnknown.
    if (riid == IID_IBaseFilter)
        return GetInterface(static_cast<IBaseFilter*>(this), ppv);
    if (riid == IID_IMediaFilter)
        return GetInterface(static_cast<IMediaFilter*>(this), ppv);
    if (riid == IID_IPersist)
        return GetInterface(static_cast<IPersist*>(this), ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT STDMETHODCALLTYPE CBaseFilter::GetClassID(CLSID* clsid) {
    if (!clsid)
        return E_POINTER;
    *clsid = m_clsid;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::Stop() {
    CAutoLock lock(m_stateLock);
    HRESULT result = S_OK;
    if (m_state != State_Stopped) {
        for (int i = 0; i < GetPinCount(); ++i) {
            CBasePin* pin = GetPin(i);
            if (pin->IsConnected()) {
                const HRESULT hr = pin->Inactive();
                // A failing pin does not end the loop, and the first failure is the one returned:
                // pins giving S_OK, E_FAIL and VFW_E_NO_ALLOCATOR yield E_FAIL. The filter becomes
                // stopped either way.
                if (FAILED(hr) && SUCCEEDED(result))
                    result = hr;
            }
        }
    }
    m_state = State_Stopped;
    return result;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::Pause() {
    CAutoLock lock(m_stateLock);
    // Coming from running, the pins are already active, so only the state changes.
    if (m_state == State_Stopped) {
        for (int i = 0; i < GetPinCount(); ++i) {
            CBasePin* pin = GetPin(i);
            if (pin->IsConnected()) {
                const HRESULT hr = pin->Active();
                if (FAILED(hr))
                    return hr;
            }
        }
    }
    m_state = State_Paused;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::Run(REFERENCE_TIME start) {
    CAutoLock lock(m_stateLock);
    m_start = start;
    if (m_state == State_Stopped) {
        // Pause takes the same lock again, so the lock must let its own thread re-enter.
        const HRESULT hr = Pause();
        if (FAILED(hr))
            return hr;
    }
    m_state = State_Running;
    return S_OK;
}

// The timeout goes unused: Stop, Pause and Run finish their change before they return, so there is
// no intermediate state to wait for.
HRESULT STDMETHODCALLTYPE CBaseFilter::GetState(DWORD, FILTER_STATE* state) {
    if (!state)
        return E_POINTER;
    CAutoLock lock(m_stateLock);
    *state = m_state;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::SetSyncSource(IReferenceClock* clock) {
    CAutoLock lock(m_stateLock);
    // The new clock is referenced before the old one is released. When both are the same object,
    // the reverse order could destroy it in between.
    if (clock)
        clock->AddRef();
    if (m_clock)
        m_clock->Release();
    m_clock = clock;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::GetSyncSource(IReferenceClock** clock) {
    if (!clock)
        return E_POINTER;
    // A filter without a clock is no error: the caller gets S_OK and a null pointer. Otherwise the
    // caller owns a reference.
    CAutoLock lock(m_stateLock);
    *clock = m_clock;
    if (m_clock)
        m_clock->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::EnumPins(IEnumPins** pins) {
    if (!pins)
        return E_POINTER;
    *pins = new (std::nothrow) CEnumPins(this, 0);
    return *pins ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::FindPin(LPCWSTR id, IPin** pin) {
    if (!id || !pin)
        return E_POINTER;
    *pin = nullptr;
    CAutoLock lock(m_stateLock);
    for (int i = 0; i < GetPinCount(); ++i) {
        CBasePin* candidate = GetPin(i);
        // The id is compared by content with the pin's name, the same string that
        // CBasePin::QueryId hands out.
        if (candidate->Name() == id) {
            *pin = candidate;
            candidate->AddRef();
            return S_OK;
        }
    }
    return VFW_E_NOT_FOUND;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::QueryFilterInfo(FILTER_INFO* info) {
    if (!info)
        return E_POINTER;
    CAutoLock lock(m_stateLock);
    const std::size_t capacity = sizeof(info->achName) / sizeof(info->achName[0]);
    // wcsncpy writes no terminator when the name fills the space, so the last slot is set by hand.
    // With 128 slots, at most 127 characters survive.
    std::wcsncpy(info->achName, m_name.c_str(), capacity - 1);
    info->achName[capacity - 1] = L'\0';
    // The caller receives a counted reference and must release pGraph when it is not null.
    info->pGraph = m_graph;
    if (m_graph)
        m_graph->AddRef();
    return S_OK;
}

// A null graph means the filter is leaving, which clears both the graph and the sink. The
// function-level try is there because copying the name may throw, and no exception may cross a COM
// call.
HRESULT STDMETHODCALLTYPE CBaseFilter::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) try {
    CAutoLock lock(m_stateLock);
    m_graph = graph;
    m_sink = nullptr;
    if (graph) {
        // Kept without a reference, like the graph itself.
        if (SUCCEEDED(graph->QueryInterface(IID_IMediaEventSink, reinterpret_cast<void**>(&m_sink))) &&
            m_sink)
            m_sink->Release();
    }
    m_name = name ? name : L"";
    return S_OK;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE CBaseFilter::QueryVendorInfo(LPWSTR* vendorInfo) {
    if (!vendorInfo)
        return E_POINTER;
    *vendorInfo = nullptr;
    return E_NOTIMPL;
}

bool CBaseFilter::IsActive() {
    CAutoLock lock(m_stateLock);
    return m_state != State_Stopped;
}

bool CBaseFilter::IsStopped() {
    CAutoLock lock(m_stateLock);
    return m_state == State_Stopped;
}

// Returns E_NOTIMPL both outside a graph and in a graph that offers no event sink.
HRESULT CBaseFilter::NotifyEvent(long code, LONG_PTR param1, LONG_PTR param2) {
    IMediaEventSink* sink = m_sink;
    if (!sink)
        return E_NOTIMPL;
    return sink->Notify(code, param1, param2);
}

} // namespace zolte::dshow
