#pragma once

#include "base/source.h"
#include "base/source_stream.h"
#include "pixels/frame_render.h"
#include "pixels/stream_clock.h"
#include "pixels/video_formats.h"
#include "src/region_frame_supplier.h"

#include <vector>

namespace zolte::dshow {

// The filter's one output pin "Capture": offers NV12, RGB24 and RGB32 at the sizes decided once at
// construction, answers the capture interfaces and renders the shared region's newest fresh frame.
class VirtualCameraStream final : public CSourceStream, public IAMStreamConfig, public IKsPropertySet {
public:
    VirtualCameraStream(HRESULT* phr, CSource* filter);
    ~VirtualCameraStream() override;

    ZOLTE_DECLARE_IUNKNOWN
    HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

    // Formats
    using CSourceStream::GetMediaType;
    HRESULT GetMediaType(CMediaType* type) override;
    HRESULT GetMediaType(int position, CMediaType* type) override;
    HRESULT CheckMediaType(const CMediaType* type) override;
    HRESULT SetMediaType(const CMediaType* type) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;

    // IAMStreamConfig
    HRESULT STDMETHODCALLTYPE SetFormat(AM_MEDIA_TYPE* type) override;
    HRESULT STDMETHODCALLTYPE GetFormat(AM_MEDIA_TYPE** type) override;
    HRESULT STDMETHODCALLTYPE GetNumberOfCapabilities(int* count, int* size) override;
    HRESULT STDMETHODCALLTYPE GetStreamCaps(int index, AM_MEDIA_TYPE** type, BYTE* caps) override;

    // IKsPropertySet
    HRESULT STDMETHODCALLTYPE Set(REFGUID set, DWORD id, LPVOID instance, DWORD instanceSize, LPVOID data,
                                  DWORD dataSize) override;
    HRESULT STDMETHODCALLTYPE Get(REFGUID set, DWORD id, LPVOID instance, DWORD instanceSize, LPVOID data,
                                  DWORD dataSize, DWORD* returned) override;
    HRESULT STDMETHODCALLTYPE QuerySupported(REFGUID set, DWORD id, DWORD* support) override;

    // Streaming (on the pin's worker thread)
    HRESULT FillBuffer(IMediaSample* sample) override;
    HRESULT OnThreadStartPlay() override;
    void RenderFrame(BYTE* buffer, std::size_t size);

private:
    // Type at an enumeration position (the current type first); caller holds the state lock.
    HRESULT TypeAtPosition(int position, CMediaType* type);

    RegionFrameSupplier m_region;
    RenderScratch m_scratch;
    std::vector<FrameSize> m_sizes;
    StreamClock m_clock;
};

} // namespace zolte::dshow
