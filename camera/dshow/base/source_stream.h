#pragma once

#include "base/am_thread.h"
#include "base/base_pin.h"

namespace zolte::dshow {

class CSource;

// An output pin of a CSource with its own streaming thread: while the filter is active the thread asks
// FillBuffer for one sample after another and delivers them downstream.
class CSourceStream : public CAMThread, public CBaseOutputPin {
public:
    CSourceStream(const wchar_t* objectName, HRESULT* phr, CSource* filter, const wchar_t* pinName);
    ~CSourceStream() override;

    HRESULT Active() override;
    HRESULT Inactive() override;
    // Single-type pins override the first form; pins with several types override the second.
    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT GetMediaType(int position, CMediaType* type) override;
    virtual HRESULT GetMediaType(CMediaType* type);

protected:
    enum Command : DWORD { CMD_INIT, CMD_PAUSE, CMD_RUN, CMD_STOP, CMD_EXIT };

    // Fills one sample: S_OK delivers it, S_FALSE ends the stream, a failure aborts it.
    virtual HRESULT FillBuffer(IMediaSample* sample) = 0;
    virtual HRESULT OnThreadCreate() { return S_OK; }
    virtual HRESULT OnThreadDestroy() { return S_OK; }
    virtual HRESULT OnThreadStartPlay() { return S_OK; }

    DWORD ThreadProc() override;
    HRESULT DoBufferProcessingLoop();

    CSource* m_source;
};

} // namespace zolte::dshow
