#pragma once

#include "base/base_filter.h"
#include "base/media_type.h"
#include "base/unknown.h"

#include <string>
#include <zolte/platform/win/com_ptr.h>

namespace zolte::dshow {

using platform::win::ComPtr;

// IPin for a pin of a CBaseFilter: connection with media-type agreement, connection queries and
// enumeration of the pin's preferred types. The pin lives inside its filter and counts references there.
class CBasePin : public CUnknown, public IPin, public IQualityControl {
public:
    CBasePin(const wchar_t* objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr,
             const wchar_t* pinName, PIN_DIRECTION direction);
    ~CBasePin() override;

    ZOLTE_DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE NonDelegatingAddRef() override;
    ULONG STDMETHODCALLTYPE NonDelegatingRelease() override;

    // IPin
    HRESULT STDMETHODCALLTYPE Connect(IPin* receivePin, const AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE Disconnect() override;
    HRESULT STDMETHODCALLTYPE ConnectedTo(IPin** pin) override;
    HRESULT STDMETHODCALLTYPE ConnectionMediaType(AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE QueryPinInfo(PIN_INFO* info) override;
    HRESULT STDMETHODCALLTYPE QueryDirection(PIN_DIRECTION* direction) override;
    HRESULT STDMETHODCALLTYPE QueryId(LPWSTR* id) override;
    HRESULT STDMETHODCALLTYPE QueryAccept(const AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE EnumMediaTypes(IEnumMediaTypes** types) override;
    HRESULT STDMETHODCALLTYPE QueryInternalConnections(IPin** pins, ULONG* count) override;
    HRESULT STDMETHODCALLTYPE EndOfStream() override;
    HRESULT STDMETHODCALLTYPE BeginFlush() override;
    HRESULT STDMETHODCALLTYPE EndFlush() override;
    HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;
    // IQualityControl
    HRESULT STDMETHODCALLTYPE Notify(IBaseFilter* sender, Quality q) override;
    HRESULT STDMETHODCALLTYPE SetSink(IQualityControl* sink) override;

    // S_OK when the pin can carry `type`.
    virtual HRESULT CheckMediaType(const CMediaType* type) = 0;
    // Makes `type` the connection's type (already checked).
    virtual HRESULT SetMediaType(const CMediaType* type);
    // The pin's preferred types by position; VFW_S_NO_MORE_ITEMS past the end.
    virtual HRESULT GetMediaType(int position, CMediaType* type);
    virtual HRESULT CheckConnect(IPin* pin);
    virtual HRESULT BreakConnect();
    virtual HRESULT CompleteConnect(IPin* receivePin);
    virtual HRESULT Active() { return S_OK; }
    virtual HRESULT Inactive() { return S_OK; }

    [[nodiscard]] bool IsConnected() const { return static_cast<bool>(m_connected); }
    [[nodiscard]] IPin* GetConnected() const { return m_connected.get(); }
    [[nodiscard]] const std::wstring& Name() const { return m_name; }

protected:
    CBaseFilter* m_filter;
    CCritSec* m_lock;
    ComPtr<IPin> m_connected;
    CMediaType m_mt;
    std::wstring m_name;
    PIN_DIRECTION m_direction;
    REFERENCE_TIME m_segmentStart = 0;
    REFERENCE_TIME m_segmentStop = 0;
    double m_segmentRate = 1.0;

private:
    // A pin connects only once, and only while its filter is stopped.
    HRESULT CanConnect();
    HRESULT AttemptConnection(IPin* receivePin, const CMediaType& type);
    HRESULT TryTypes(IPin* receivePin, const AM_MEDIA_TYPE* partial, IEnumMediaTypes* types);
};

// An output pin that delivers samples through the downstream pin's IMemInputPin and an allocator that
// the two pins agree on (the downstream one, or the system's memory allocator).
class CBaseOutputPin : public CBasePin {
public:
    CBaseOutputPin(const wchar_t* objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr,
                   const wchar_t* pinName);

    HRESULT CheckConnect(IPin* pin) override;
    HRESULT BreakConnect() override;
    HRESULT CompleteConnect(IPin* receivePin) override;
    HRESULT Active() override;
    HRESULT Inactive() override;
    HRESULT STDMETHODCALLTYPE EndOfStream() override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE BeginFlush() override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE EndFlush() override { return E_UNEXPECTED; }

    // Sets the allocator's buffer count and size for the current type.
    virtual HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) = 0;
    HRESULT GetDeliveryBuffer(IMediaSample** sample);
    HRESULT Deliver(IMediaSample* sample);
    HRESULT DeliverEndOfStream();

protected:
    ComPtr<IMemAllocator> m_allocator;
    ComPtr<IMemInputPin> m_input;

private:
    HRESULT DecideAllocator(IMemInputPin* input, IMemAllocator** allocator);
};

} // namespace zolte::dshow
