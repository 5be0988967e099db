/*
 * Runs a source pin's worker thread and the requests that control it. Active creates the thread
 * and sends INIT, then PAUSE; ThreadProc answers and enters the delivery loop on PAUSE or RUN.
 * That loop fills and delivers samples until a stopping request arrives, the stream ends or
 * downstream refuses a sample. Inactive decommits, then sends STOP and EXIT before it closes the
 * thread.
 */
#include "base/source_stream.h"

#include "base/source.h"

#include <cstring>

namespace zolte::dshow {

CSourceStream::CSourceStream(const wchar_t* objectName, HRESULT* phr, CSource* filter, const wchar_t* pinName)
    : CBaseOutputPin(objectName, filter, filter->pStateLock(), phr, pinName)
    , m_source(filter) {
    const HRESULT hr = filter->AddPin(this);
    if (FAILED(hr) && phr)
        *phr = hr;
}

CSourceStream::~CSourceStream() {
    // If AddPin failed, the pin is not in the list and RemovePin just returns S_FALSE.
    m_source->RemovePin(this);
}

HRESULT CSourceStream::Active() {
    CAutoLock lock(m_lock);
    if (m_filter->IsActive())
        return S_FALSE;
    if (!IsConnected())
        return S_OK;
    HRESULT hr = CBaseOutputPin::Active();
    if (FAILED(hr))
        return hr;
    if (!Create())
        return E_FAIL;
    hr = static_cast<HRESULT>(CallWorker(CMD_INIT));
    if (FAILED(hr))
        return hr;
    // PAUSE already starts delivery, since ThreadProc treats it like RUN, so samples flow before
    // the filter runs.
    return static_cast<HRESULT>(CallWorker(CMD_PAUSE));
}

HRESULT CSourceStream::Inactive() {
    CAutoLock lock(m_lock);
    if (!IsConnected())
        return S_OK;
    // Decommitting first releases a worker that waits for a buffer.
    const HRESULT hr = CBaseOutputPin::Inactive();
    if (ThreadExists()) {
        // STOP gets the worker out of the delivery loop and back to the command loop, where EXIT
        // can then end ThreadProc.
        CallWorker(CMD_STOP);
        CallWorker(CMD_EXIT);
        Close();
    }
    return hr;
}

HRESULT CSourceStream::CheckMediaType(const CMediaType* type) {
    CAutoLock lock(m_lock);
    CMediaType mine;
    if (FAILED(GetMediaType(&mine)))
        return E_INVALIDARG;
    // The sizes are compared before the bytes, so memcmp does not read past the end of a shorter
    // block.
    return mine.majortype == type->majortype && mine.subtype == type->subtype &&
                   mine.formattype == type->formattype && mine.cbFormat == type->cbFormat &&
                   (mine.cbFormat == 0 || std::memcmp(mine.pbFormat, type->pbFormat, mine.cbFormat) == 0)
               ? S_OK
               : E_INVALIDARG;
}

HRESULT CSourceStream::GetMediaType(int position, CMediaType* type) {
    if (!type)
        return E_POINTER;
    if (position < 0)
        return E_INVALIDARG;
    if (position > 0)
        return VFW_S_NO_MORE_ITEMS;
    return GetMediaType(type);
}

// CheckMediaType relies on this form too: a pin that overrides only the positional one must also
// override CheckMediaType, or it refuses every type.
HRESULT CSourceStream::GetMediaType(CMediaType*) {
    return E_UNEXPECTED;
}

DWORD CSourceStream::ThreadProc() {
    // The first request is INIT (anything else is refused until then).
    while (GetRequest() != CMD_INIT)
        Reply(static_cast<DWORD>(E_UNEXPECTED));
    const HRESULT created = OnThreadCreate();
    if (FAILED(created)) {
        OnThreadDestroy();
        Reply(static_cast<DWORD>(created));
        return 1;
    }
    Reply(S_OK);

    for (;;) {
        const DWORD command = GetRequest();
        switch (command) {
        case CMD_EXIT:
            OnThreadDestroy();
            Reply(S_OK);
            return 0;
        case CMD_PAUSE:
        case CMD_RUN:
            // Replied before the loop, which may last as long as the stream while the requester
            // waits for its answer.
            Reply(S_OK);
            DoBufferProcessingLoop();
            break;
        case CMD_STOP:
            Reply(S_OK);
            break;
        default:
            Reply(static_cast<DWORD>(E_NOTIMPL));
            break;
        }
    }
}

HRESULT CSourceStream::DoBufferProcessingLoop() {
    OnThreadStartPlay();
    // A RUN or PAUSE that arrives during delivery is answered below and delivery goes on, without
    // another OnThreadStartPlay.
    for (;;) {
        DWORD command = 0;
        while (!CheckRequest(&command)) {
            IMediaSample* sample = nullptr;
            if (FAILED(GetDeliveryBuffer(&sample)) || !sample) {
                // Only while stopping: the allocator was decommitted under us.
                ::Sleep(1);
                // Going round again reaches CheckRequest, which is how the pending STOP gets
                // noticed.
                continue;
            }
            const HRESULT filled = FillBuffer(sample);
            if (filled == S_OK) {
                const HRESULT delivered = Deliver(sample);
                sample->Release();
                // Downstream refused more samples: wait for the next command.
                if (delivered != S_OK)
                    return S_OK;
            } else if (filled == S_FALSE) {
                sample->Release();
                DeliverEndOfStream();
                return S_OK;
            } else {
                // Any code but S_OK and S_FALSE lands here, other success codes included.
                sample->Release();
                DeliverEndOfStream();
                m_filter->NotifyEvent(EC_ERRORABORT, filled, 0);
                return filled;
            }
        }
        // A pending STOP (or EXIT) is answered by the command loop.
        if (command == CMD_RUN || command == CMD_PAUSE)
            Reply(S_OK);
        else
            return S_OK;
    }
}

} // namespace zolte::dshow
