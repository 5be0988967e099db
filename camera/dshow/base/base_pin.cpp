/*
 * Negotiates a connection between two pins and, for output pins, the allocator and the delivery of
 * samples. Connect picks candidate types and passes them to AttemptConnection, which checks the
 * peer and the type, calls the peer's ReceiveConnection and ends with CompleteConnect; a failure
 * along the way is undone through BreakConnect. The output pin hooks into the same steps:
 * CheckConnect fetches the peer's IMemInputPin, CompleteConnect agrees on an allocator, and
 * BreakConnect drops both. The filter must then activate the pin, which commits the allocator,
 * before buffers can be fetched and delivered.
 */
#include "base/base_pin.h"

#include "base/enumerators.h"

#include <cwchar>
#include <new>

namespace zolte::dshow {
namespace {

// A null type, or GUID_NULL in one of the three ids, counts as partial and makes Connect search
// through type lists.
bool fullySpecified(const AM_MEDIA_TYPE* type) {
    return type && type->majortype != GUID_NULL && type->subtype != GUID_NULL &&
           type->formattype != GUID_NULL;
}

} // namespace

CBasePin::CBasePin(const wchar_t* objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr,
                   const wchar_t* pinName, PIN_DIRECTION direction)
    : CUnknown(objectName, nullptr)
    , m_filter(filter)
    , m_lock(lock)
    , m_direction(direction) {
    // `*phr` is written only on failure, so the caller has to initialise it to a success code.
    try {
        m_name = pinName ? pinName : L"";
    } catch (const std::bad_alloc&) {
        if (phr)
            *phr = E_OUTOFMEMORY;
    }
}

CBasePin::~CBasePin() = default;

HRESULT STDMETHODCALLTYPE CBasePin::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (riid == IID_IPin)
        return GetInterface(static_cast<IPin*>(this), ppv);
    if (riid == IID_IQualityControl)
        return GetInterface(static_cast<IQualityControl*>(this), ppv);
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

// A pin lives and dies with its filter: its references are the filter's.
ULONG STDMETHODCALLTYPE CBasePin::NonDelegatingAddRef() {
    return m_filter->AddRef();
}
ULONG STDMETHODCALLTYPE CBasePin::NonDelegatingRelease() {
    return m_filter->Release();
}

HRESULT STDMETHODCALLTYPE CBasePin::Connect(IPin* receivePin, const AM_MEDIA_TYPE* type) {
    if (!receivePin)
        return E_POINTER;
    CAutoLock lock(m_lock);
    if (const HRESULT hr = CanConnect(); FAILED(hr))
        return hr;
    // A complete type is the only one tried: if it is refused, Connect returns that error and does
    // not fall back to the lists.
    if (fullySpecified(type)) {
        CMediaType wanted;
        const HRESULT hr = wanted.Set(*type);
        return FAILED(hr) ? hr : AttemptConnection(receivePin, wanted);
    }
    // The receiver's preferences first, then ours, each limited to what a partial type names.
    ComPtr<IEnumMediaTypes> theirs;
    if (SUCCEEDED(receivePin->EnumMediaTypes(theirs.put())) && theirs &&
        SUCCEEDED(TryTypes(receivePin, type, theirs.get())))
        return S_OK;
    ComPtr<IEnumMediaTypes> ours;
    if (SUCCEEDED(EnumMediaTypes(ours.put())) && ours && SUCCEEDED(TryTypes(receivePin, type, ours.get())))
        return S_OK;
    return VFW_E_NO_ACCEPTABLE_TYPES;
}

HRESULT CBasePin::CanConnect() {
    if (m_connected)
        return VFW_E_ALREADY_CONNECTED;
    return m_filter->IsStopped() ? S_OK : VFW_E_NOT_STOPPED;
}

HRESULT CBasePin::TryTypes(IPin* receivePin, const AM_MEDIA_TYPE* partial, IEnumMediaTypes* types) {
    AM_MEDIA_TYPE* next = nullptr;
    ULONG fetched = 0;
    while (types->Next(1, &next, &fetched) == S_OK && fetched == 1) {
        CMediaType candidate;
        const HRESULT copied = candidate.Set(*next);
        // Next hands over ownership of the type. Freeing it right after the copy, before the
        // result is looked at, covers every way out of the loop.
        DeleteMediaType(next);
        if (FAILED(copied))
            return copied;
        if (partial && !candidate.MatchesPartial(*partial))
            continue;
        // A failed attempt just moves on to the next candidate; its error is dropped, and an
        // exhausted list gives VFW_E_NO_ACCEPTABLE_TYPES.
        if (SUCCEEDED(AttemptConnection(receivePin, candidate)))
            return S_OK;
    }
    return VFW_E_NO_ACCEPTABLE_TYPES;
}

// Each failure path calls BreakConnect, because an overridden CheckConnect may already have taken
// something from the peer, as the output pin does with m_input.
HRESULT CBasePin::AttemptConnection(IPin* receivePin, const CMediaType& type) {
    HRESULT hr = CheckConnect(receivePin);
    if (FAILED(hr)) {
        BreakConnect();
        return hr;
    }
    // Anything other than S_OK is a refusal, including success codes such as S_FALSE.
    if (CheckMediaType(&type) != S_OK) {
        BreakConnect();
        return VFW_E_TYPE_NOT_ACCEPTED;
    }
    // A refused attempt must not leave the candidate behind as the pin's type.
    CMediaType previous;
    hr = previous.Set(m_mt);
    if (SUCCEEDED(hr))
        hr = SetMediaType(&type);
    if (FAILED(hr)) {
        BreakConnect();
        return hr;
    }
    // Set before the call so that the pin already reports its peer if the receiver queries it from
    // inside ReceiveConnection. A refusal resets it below.
    m_connected = ComPtr<IPin>(receivePin);
    hr = receivePin->ReceiveConnection(this, &type);
    if (SUCCEEDED(hr)) {
        hr = CompleteConnect(receivePin);
        if (SUCCEEDED(hr))
            return S_OK;
        // The receiver has already accepted and holds this pin as its peer, so it must be told to
        // let go.
        receivePin->Disconnect();
    }
    m_connected.reset();
    BreakConnect();
    (void)m_mt.Set(previous);
    return hr;
}

// The receiving half of AttemptConnection: the peer calls it with the type it chose, and this pin
// applies its own checks before it accepts.
HRESULT STDMETHODCALLTYPE CBasePin::ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) {
    if (!connector || !type)
        return E_POINTER;
    CAutoLock lock(m_lock);
    HRESULT hr = CanConnect();
    if (FAILED(hr))
        return hr;
    hr = CheckConnect(connector);
    if (FAILED(hr)) {
        BreakConnect();
        return hr;
    }
    CMediaType offered;
    hr = offered.Set(*type);
    if (SUCCEEDED(hr) && CheckMediaType(&offered) != S_OK)
        hr = VFW_E_TYPE_NOT_ACCEPTED;
    if (SUCCEEDED(hr))
        hr = SetMediaType(&offered);
    if (SUCCEEDED(hr)) {
        // As on the connecting side, the peer is recorded before CompleteConnect, so an override
        // can use it, and forgotten again on failure.
        m_connected = ComPtr<IPin>(connector);
        hr = CompleteConnect(connector);
        if (SUCCEEDED(hr))
            return S_OK;
        m_connected.reset();
    }
    BreakConnect();
    return hr;
}

// Ends this side only; the peer needs its own Disconnect call. An unconnected pin answers S_FALSE,
// which still passes SUCCEEDED.
HRESULT STDMETHODCALLTYPE CBasePin::Disconnect() {
    CAutoLock lock(m_lock);
    if (!m_filter->IsStopped())
        return VFW_E_NOT_STOPPED;
    if (!m_connected)
        return S_FALSE;
    // Runs before the peer is released, so an override can still reach m_connected.
    BreakConnect();
    m_connected.reset();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBasePin::ConnectedTo(IPin** pin) {
    if (!pin)
        return E_POINTER;
    CAutoLock lock(m_lock);
    (void)m_connected.copyTo(pin);
    return m_connected ? S_OK : VFW_E_NOT_CONNECTED;
}

HRESULT STDMETHODCALLTYPE CBasePin::ConnectionMediaType(AM_MEDIA_TYPE* type) {
    if (!type)
        return E_POINTER;
    CAutoLock lock(m_lock);
    // The output is zeroed here, so a caller that frees the type regardless finds no format block
    // in it.
    if (!m_connected) {
        *type = AM_MEDIA_TYPE{};
        return VFW_E_NOT_CONNECTED;
    }
    return CopyMediaType(type, &m_mt);
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryPinInfo(PIN_INFO* info) {
    if (!info)
        return E_POINTER;
    // The caller gets a reference to the filter and must release it.
    info->pFilter = m_filter;
    m_filter->AddRef();
    info->dir = m_direction;
    const std::size_t capacity = sizeof(info->achName) / sizeof(info->achName[0]);
    // Longer names are cut, and the terminator is written by hand because wcsncpy omits it when
    // the space is full.
    std::wcsncpy(info->achName, m_name.c_str(), capacity - 1);
    info->achName[capacity - 1] = L'\0';
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryDirection(PIN_DIRECTION* direction) {
    if (!direction)
        return E_POINTER;
    *direction = m_direction;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryId(LPWSTR* id) {
    if (!id)
        return E_POINTER;
    // One extra element holds the terminator: a three-letter name needs (3 + 1) * 2 = 8 bytes with
    // the 2-byte wchar_t of Windows. The caller frees the block with CoTaskMemFree.
    const std::size_t bytes = (m_name.size() + 1) * sizeof(wchar_t);
    *id = static_cast<LPWSTR>(::CoTaskMemAlloc(bytes));
    if (!*id)
        return E_OUTOFMEMORY;
    std::wmemcpy(*id, m_name.c_str(), m_name.size() + 1);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryAccept(const AM_MEDIA_TYPE* type) {
    if (!type)
        return E_POINTER;
    CMediaType candidate;
    if (FAILED(candidate.Set(*type)))
        return E_OUTOFMEMORY;
    // Every refusal, whatever its code, becomes S_FALSE, so callers must compare with S_OK and not
    // use SUCCEEDED.
    return CheckMediaType(&candidate) == S_OK ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE CBasePin::EnumMediaTypes(IEnumMediaTypes** types) {
    if (!types)
        return E_POINTER;
    *types = new (std::nothrow) CEnumMediaTypes(this, 0);
    return *types ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE CBasePin::QueryInternalConnections(IPin**, ULONG*) {
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE CBasePin::EndOfStream() {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CBasePin::BeginFlush() {
    return S_OK;
}
HRESULT STDMETHODCALLTYPE CBasePin::EndFlush() {
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CBasePin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
    m_segmentStart = start;
    m_segmentStop = stop;
    m_segmentRate = rate;
    return S_OK;
}

// A live source paces itself; quality messages from downstream change nothing.
HRESULT STDMETHODCALLTYPE CBasePin::Notify(IBaseFilter*, Quality) {
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE CBasePin::SetSink(IQualityControl*) {
    return S_OK;
}

HRESULT CBasePin::SetMediaType(const CMediaType* type) {
    return m_mt.Set(*type);
}
// The base pin has no types to offer; a derived pin that wants to propose some has to override
// this.
HRESULT CBasePin::GetMediaType(int, CMediaType*) {
    return E_UNEXPECTED;
}

HRESULT CBasePin::CheckConnect(IPin* pin) {
    PIN_DIRECTION theirs;
    const HRESULT hr = pin->QueryDirection(&theirs);
    if (FAILED(hr))
        return hr;
    // Two inputs or two outputs cannot be joined, so equal directions are refused.
    return theirs == m_direction ? VFW_E_INVALID_DIRECTION : S_OK;
}

// This hook and CompleteConnect do nothing here; derived pins use them to release and acquire what
// a connection needs.
HRESULT CBasePin::BreakConnect() {
    return S_OK;
}
HRESULT CBasePin::CompleteConnect(IPin*) {
    return S_OK;
}

CBaseOutputPin::CBaseOutputPin(const wchar_t* objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr,
                               const wchar_t* pinName)
    : CBasePin(objectName, filter, lock, phr, pinName, PINDIR_OUTPUT) {}

HRESULT CBaseOutputPin::CheckConnect(IPin* pin) {
    HRESULT hr = CBasePin::CheckConnect(pin);
    if (FAILED(hr))
        return hr;
    // Success leaves the interface in m_input for CompleteConnect and Deliver, so a connection
    // that fails later has to go through BreakConnect to drop it.
    hr = pin->QueryInterface(IID_IMemInputPin, m_input.putVoid());
    return FAILED(hr) ? E_NOINTERFACE : S_OK;
}

HRESULT CBaseOutputPin::BreakConnect() {
    // The receiver may hold its own reference to the allocator, so releasing ours would not be
    // enough to decommit it. Safe to repeat: after the first call both pointers are null.
    if (m_allocator)
        m_allocator->Decommit();
    m_allocator.reset();
    m_input.reset();
    return S_OK;
}

HRESULT CBaseOutputPin::CompleteConnect(IPin*) {
    if (!m_input)
        return E_UNEXPECTED;
    return DecideAllocator(m_input.get(), m_allocator.put());
}

HRESULT CBaseOutputPin::DecideAllocator(IMemInputPin* input, IMemAllocator** allocator) {
    ALLOCATOR_PROPERTIES wanted{};
    // Their requirements are a hint; a pin without any is fine.
    input->GetAllocatorRequirements(&wanted);
    // A receiver that states nothing leaves the zeroed structure as it is. Alignment 0 is not
    // usable, while 1 means no constraint.
    if (wanted.cbAlign == 0)
        wanted.cbAlign = 1;

    // Their allocator first, then the system's memory allocator.
    ComPtr<IMemAllocator> candidate;
    HRESULT hr = input->GetAllocator(candidate.put());
    if (SUCCEEDED(hr) && candidate) {
        // DecideBufferSize gets a copy because it may change the request; the fallback below then
        // starts from the receiver's original figures.
        ALLOCATOR_PROPERTIES request = wanted;
        hr = DecideBufferSize(candidate.get(), &request);
        // FALSE tells the receiver that the samples are not read-only.
        if (SUCCEEDED(hr))
            hr = input->NotifyAllocator(candidate.get(), FALSE);
        // detach passes our reference on to the caller, which here is m_allocator in
        // CompleteConnect.
        if (SUCCEEDED(hr)) {
            *allocator = candidate.detach();
            return S_OK;
        }
    }
    // Reached when the receiver offers no allocator, when its allocator cannot be sized, or when
    // it refuses the notification.
    hr = ::CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER, IID_IMemAllocator,
                            candidate.putVoid());
    if (FAILED(hr))
        return hr;
    ALLOCATOR_PROPERTIES request = wanted;
    hr = DecideBufferSize(candidate.get(), &request);
    if (SUCCEEDED(hr))
        hr = input->NotifyAllocator(candidate.get(), FALSE);
    if (FAILED(hr))
        return hr;
    *allocator = candidate.detach();
    return S_OK;
}

// Called from the filter's Pause. GetBuffer fails on an allocator that is not committed, so this
// has to precede GetDeliveryBuffer.
HRESULT CBaseOutputPin::Active() {
    return m_allocator ? m_allocator->Commit() : VFW_E_NO_ALLOCATOR;
}
HRESULT CBaseOutputPin::Inactive() {
    return m_allocator ? m_allocator->Decommit() : VFW_E_NO_ALLOCATOR;
}

HRESULT CBaseOutputPin::GetDeliveryBuffer(IMediaSample** sample) {
    if (!m_allocator)
        return VFW_E_NO_ALLOCATOR;
    // With no flags set, this waits until a buffer is free. Decommitting the allocator, as
    // Inactive does, ends the wait with an error.
    return m_allocator->GetBuffer(sample, nullptr, nullptr, 0);
}

HRESULT CBaseOutputPin::Deliver(IMediaSample* sample) {
    if (!m_input)
        return VFW_E_NOT_CONNECTED;
    // The sample is not released here; the reference obtained from GetDeliveryBuffer stays with
    // the caller.
    return m_input->Receive(sample);
}

HRESULT CBaseOutputPin::DeliverEndOfStream() {
    if (!m_connected)
        return VFW_E_NOT_CONNECTED;
    // End of stream is a method of IPin, not of IMemInputPin, so it goes through m_connected.
    return m_connected->EndOfStream();
}

} // namespace zolte::dshow
