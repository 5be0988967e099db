#pragma once

#include "base/critical_section.h"
#include "base/media_type.h"
#include "base/unknown.h"

#include <string>

namespace zolte::dshow {

class CBasePin;

// IBaseFilter over a fixed set of pins: state changes, the graph and clock it belongs to, pin lookup.
// Pins share the filter's state lock.
class CBaseFilter : public CUnknown, public IBaseFilter {
public:
    CBaseFilter(const wchar_t* objectName, IUnknown* outer, CCritSec* stateLock, const CLSID& clsid);
    ~CBaseFilter() override;

    ZOLTE_DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // IPersist
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) override;
    // IMediaFilter
    HRESULT STDMETHODCALLTYPE Stop() override;
    HRESULT STDMETHODCALLTYPE Pause() override;
    HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME start) override;
    HRESULT STDMETHODCALLTYPE GetState(DWORD timeoutMs, FILTER_STATE* state) override;
    HRESULT STDMETHODCALLTYPE SetSyncSource(IReferenceClock* clock) override;
    HRESULT STDMETHODCALLTYPE GetSyncSource(IReferenceClock** clock) override;
    // IBaseFilter
    HRESULT STDMETHODCALLTYPE EnumPins(IEnumPins** pins) override;
    HRESULT STDMETHODCALLTYPE FindPin(LPCWSTR id, IPin** pin) override;
    HRESULT STDMETHODCALLTYPE QueryFilterInfo(FILTER_INFO* info) override;
    HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
    HRESULT STDMETHODCALLTYPE QueryVendorInfo(LPWSTR* vendorInfo) override;

    [[nodiscard]] virtual int GetPinCount() = 0;
    [[nodiscard]] virtual CBasePin* GetPin(int index) = 0;

    [[nodiscard]] CCritSec* pStateLock() const { return m_stateLock; }
    [[nodiscard]] bool IsActive();
    [[nodiscard]] bool IsStopped();
    // Posts an event to the graph's event sink, when the filter is in a graph.
    HRESULT NotifyEvent(long code, LONG_PTR param1, LONG_PTR param2);

protected:
    CCritSec* m_stateLock;
    FILTER_STATE m_state = State_Stopped;
    REFERENCE_TIME m_start = 0;

private:
    CLSID m_clsid;
    IReferenceClock* m_clock = nullptr;
    // Not referenced: the graph owns its filters, so holding it would make a cycle.
    IFilterGraph* m_graph = nullptr;
    IMediaEventSink* m_sink = nullptr;
    std::wstring m_name;
};

} // namespace zolte::dshow
