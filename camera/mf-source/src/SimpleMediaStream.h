#pragma once

#include "EventQueueForwarder.h"
#include "SimpleFrameGenerator.h"

#include <memory>
#include <mfidl.h>
#include <string>
#include <zolte/com/com_ptr.h>
#include <zolte/com/implements.h>
#include <zolte/com/srw_lock.h>
#include <zolte/frame_file.h>
#include <zolte/winsdk/mf_stream2.h>

namespace winrt::WindowsSample::implementation {

class SimpleMediaSource;

// The one video stream of the source: NV12 and RGB32 at the build's size and 30 frames a second. Each
// RequestSample takes a sample from the pipeline's allocator, has the frame generator fill it in place and
// queues it; the stream has no thread of its own.
class SimpleMediaStream final
    : public zolte::com::Implements<
          zolte::com::Chain<EventQueueForwarder<SimpleMediaStream, IMFMediaStream2>, IMFMediaStream2,
                            IMFMediaStream, IMFMediaEventGenerator>> {
public:
    static constexpr UINT32 kDefaultFilterLevel = 255;
    static constexpr DWORD kAllocatorSamples = 10;
    static constexpr LONGLONG kSampleDuration = 333333; // 100 ns units: one thirtieth of a second

    SimpleMediaStream() = default;

    // IMFMediaEventGenerator: EventQueueForwarder
    // IMFMediaStream
    HRESULT STDMETHODCALLTYPE GetMediaSource(IMFMediaSource** source) noexcept override;
    HRESULT STDMETHODCALLTYPE GetStreamDescriptor(IMFStreamDescriptor** descriptor) noexcept override;
    HRESULT STDMETHODCALLTYPE RequestSample(IUnknown* token) noexcept override;
    // IMFMediaStream2
    HRESULT STDMETHODCALLTYPE SetStreamState(MF_STREAM_STATE state) noexcept override;
    HRESULT STDMETHODCALLTYPE GetStreamState(MF_STREAM_STATE* state) noexcept override;

    // Called by the source, which holds its own lock (source before stream). The stream points back at
    // its source without holding it: the source owns the stream, and a reference the other way would
    // keep both alive until Shutdown, which a source released after a failed activation never gets.
    HRESULT Initialize(SimpleMediaSource* source, DWORD streamId, MFSampleAllocatorUsage usage) noexcept;
    HRESULT Start(IMFMediaType* mediaType) noexcept;
    HRESULT Stop(bool sendEvent) noexcept;
    HRESULT SetSampleAllocator(IMFVideoSampleAllocator* allocator) noexcept;
    HRESULT Shutdown() noexcept;
    void SetFrameFile(std::wstring path, const zolte::FrameKey& key) noexcept;

    [[nodiscard]] UINT32 filterLevel() noexcept;
    void setFilterLevel(UINT32 level) noexcept;

    // Read under the source's lock only: they change only while the source holds it.
    [[nodiscard]] DWORD streamId() const noexcept { return m_streamId; }
    [[nodiscard]] IMFAttributes* streamAttributes() const noexcept { return m_streamAttributes.get(); }
    [[nodiscard]] MFSampleAllocatorUsage allocatorUsage() const noexcept { return m_allocatorUsage; }

private:
    friend class EventQueueForwarder<SimpleMediaStream, IMFMediaStream2>;

    HRESULT guard() const noexcept;
    HRESULT StartInternal(bool sendEvent, IMFMediaType* mediaType);
    HRESULT produceSample(IUnknown* token);
    HRESULT _SetStreamAttributes(IMFAttributes* attributes) noexcept;
    HRESULT _SetStreamDescriptorAttributes(IMFAttributes* attributes) noexcept;

    std::wstring m_frameFilePath;
    zolte::FrameKey m_frameKey{};
    zolte::com::SrwLock m_lock;
    SimpleMediaSource* m_parent = nullptr; // cleared by Shutdown, which the source runs before it goes
    zolte::com::ComPtr<IMFMediaEventQueue> m_eventQueue;
    zolte::com::ComPtr<IMFAttributes> m_streamAttributes;
    zolte::com::ComPtr<IMFStreamDescriptor> m_streamDescriptor;
    zolte::com::ComPtr<IMFVideoSampleAllocator> m_sampleAllocator;
    std::unique_ptr<SimpleFrameGenerator> m_frameGenerator;
    zolte::com::ComPtr<IMFMediaType> m_currentMediaType;
    bool m_isShutdown = false;
    bool m_isSelected = false;
    MF_STREAM_STATE m_streamState = MF_STREAM_STATE_STOPPED;
    UINT32 m_filterLevel = kDefaultFilterLevel;
    DWORD m_streamId = 0;
    MFSampleAllocatorUsage m_allocatorUsage = MFSampleAllocatorUsage_UsesProvidedAllocator;
};

} // namespace winrt::WindowsSample::implementation
