#include "src/media_type_fields.h"
#include "src/steady_clock.h"
#include "src/virtual_camera_stream.h"

#include <new>

// The streaming half of the pin: pacing, sample times and the pixels of each sample.
namespace zolte::dshow {

HRESULT VirtualCameraStream::OnThreadStartPlay() {
    m_clock.Start(SteadyNowNs());
    return S_OK;
}

HRESULT VirtualCameraStream::FillBuffer(IMediaSample* sample) {
    if (!sample)
        return E_POINTER;
    // The current type changes only while the pin is stopped or unconnected: no lock needed here.
    const VideoTypeFields type = FieldsOf(m_mt);
    const std::size_t size = type.biSizeImage;
    if (static_cast<std::size_t>(std::max<long>(sample->GetSize(), 0)) < size)
        return E_FAIL;
    const std::int64_t period = type.avgTimePerFrame * 100;

    SleepUntilNs(m_clock.NextDeadline());
    const std::int64_t now = SteadyNowNs();
    m_clock.Advance(now, period);

    BYTE* buffer = nullptr;
    HRESULT hr = sample->GetPointer(&buffer);
    if (FAILED(hr))
        return hr;
    if (!buffer)
        return E_POINTER;
    try {
        RenderFrame(buffer, size);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
    hr = sample->SetActualDataLength(static_cast<long>(size));
    if (FAILED(hr))
        return hr;

    StreamClock::Stamp stamp = m_clock.StampSample(now, type.avgTimePerFrame);
    sample->SetTime(&stamp.start, &stamp.end);
    sample->SetSyncPoint(TRUE);
    sample->SetDiscontinuity(stamp.discontinuity ? TRUE : FALSE);
    sample->SetMediaTime(&stamp.mediaStart, &stamp.mediaEnd);
    return S_OK;
}

void VirtualCameraStream::RenderFrame(BYTE* buffer, std::size_t size) {
    zolte::dshow::RenderFrame(RenderTargetOf(FieldsOf(m_mt)), buffer, size, m_region, m_scratch);
}

} // namespace zolte::dshow
