#pragma once

#include "EventQueueForwarder.h"
#include "SimpleMediaStream.h"

#include <cstdint>
#include <mfidl.h>
#include <zolte/com/com_ptr.h>
#include <zolte/com/implements.h>
#include <zolte/com/srw_lock.h>
#include <zolte/winsdk/kernel_streaming.h>
#include <zolte/winsdk/mf_stream2.h>

namespace winrt::WindowsSample::implementation {

// {0CE2EF73-4800-4F53-9B8E-8C06790FC0C7}: the source's one custom kernel-streaming property set; property
// 0 is the streams' filter level, kept and reported but without effect on the frames.
inline constexpr GUID FILTER_LEVEL_PROPERTY_SET = {
    0x0CE2EF73, 0x4800, 0x4F53, {0x9B, 0x8E, 0x8C, 0x06, 0x79, 0x0F, 0xC0, 0xC7}};

// The live media source of the virtual camera, with one video stream. It answers the pipeline's start,
// stop and shutdown with the events it waits for and hands the pipeline's allocator to the stream.
class SimpleMediaSource final
    : public zolte::com::Implements<
          zolte::com::Chain<EventQueueForwarder<SimpleMediaSource, IMFMediaSourceEx>, IMFMediaSourceEx,
                            IMFMediaSource, IMFMediaEventGenerator>,
          IMFGetService, IKsControl, IMFSampleAllocatorControl> {
public:
    enum class SourceState : std::uint32_t { Invalid = 0, Stopped = 1, Started = 2, Shutdown = 3 };

    SimpleMediaSource() = default;
    ~SimpleMediaSource() override;

    // IMFMediaEventGenerator: EventQueueForwarder
    // IMFMediaSource
    HRESULT STDMETHODCALLTYPE GetCharacteristics(DWORD* characteristics) noexcept override;
    HRESULT STDMETHODCALLTYPE
    CreatePresentationDescriptor(IMFPresentationDescriptor** descriptor) noexcept override;
    HRESULT STDMETHODCALLTYPE Start(IMFPresentationDescriptor* descriptor, const GUID* timeFormat,
                                    const PROPVARIANT* startPosition) noexcept override;
    HRESULT STDMETHODCALLTYPE Stop() noexcept override;
    HRESULT STDMETHODCALLTYPE Pause() noexcept override;
    HRESULT STDMETHODCALLTYPE Shutdown() noexcept override;
    // IMFMediaSourceEx
    HRESULT STDMETHODCALLTYPE GetSourceAttributes(IMFAttributes** attributes) noexcept override;
    HRESULT STDMETHODCALLTYPE GetStreamAttributes(DWORD streamId,
                                                  IMFAttributes** attributes) noexcept override;
    HRESULT STDMETHODCALLTYPE SetD3DManager(IUnknown* manager) noexcept override;
    // IMFGetService
    HRESULT STDMETHODCALLTYPE GetService(REFGUID service, REFIID riid, LPVOID* object) noexcept override;
    // IKsControl
    HRESULT STDMETHODCALLTYPE KsProperty(PKSPROPERTY property, ULONG propertyLength, LPVOID data,
                                         ULONG dataLength, ULONG* bytesReturned) noexcept override;
    HRESULT STDMETHODCALLTYPE KsMethod(PKSMETHOD method, ULONG methodLength, LPVOID data, ULONG dataLength,
                                       ULONG* bytesReturned) noexcept override;
    HRESULT STDMETHODCALLTYPE KsEvent(PKSEVENT event, ULONG eventLength, LPVOID data, ULONG dataLength,
                                      ULONG* bytesReturned) noexcept override;
    // IMFSampleAllocatorControl
    HRESULT STDMETHODCALLTYPE SetDefaultAllocator(DWORD streamId, IUnknown* allocator) noexcept override;
    HRESULT STDMETHODCALLTYPE GetAllocatorUsage(DWORD streamId, DWORD* inputStreamId,
                                                MFSampleAllocatorUsage* usage) noexcept override;

    // Builds attributes, event queue, stream and presentation descriptor from the activation attributes,
    // which must carry an acceptable frame file path and a 16-byte key.
    HRESULT Initialize(IMFAttributes* attributes) noexcept;

    // A new reference for a stream's GetMediaSource; false once the source is being destroyed.
    [[nodiscard]] bool referenceAsMediaSource(IMFMediaSource** source) noexcept;

private:
    friend class EventQueueForwarder<SimpleMediaSource, IMFMediaSourceEx>;

    HRESULT guard() const noexcept;
    HRESULT initializeLocked(IMFAttributes* attributes);
    HRESULT startLocked(IMFPresentationDescriptor* descriptor);
    HRESULT stopLocked();
    void shutdownLocked() noexcept;
    HRESULT _CreateSourceAttributes(IMFAttributes* activateAttributes) noexcept;
    HRESULT _ValidatePresentationDescriptor(IMFPresentationDescriptor* descriptor) noexcept;
    HRESULT _GetStreamDescriptorByStreamId(DWORD streamId, DWORD* index, BOOL* selected,
                                           IMFStreamDescriptor** descriptor) noexcept;
    [[nodiscard]] SimpleMediaStream* streamById(DWORD streamId) const noexcept;
    [[nodiscard]] IMFMediaSource* asMediaSource() noexcept { return static_cast<IMFMediaSourceEx*>(this); }
    HRESULT allocateStreams();
    void releaseStreams() noexcept;

    zolte::com::SrwLock m_lock;
    SourceState m_sourceState = SourceState::Invalid;
    zolte::com::ComPtr<IMFMediaEventQueue> m_eventQueue;
    zolte::com::ComPtr<IMFPresentationDescriptor> m_presentationDescriptor;
    zolte::com::ComPtr<IMFAttributes> m_sourceAttributes;
    SimpleMediaStream** m_streams = nullptr; // task memory; each entry holds a reference
    DWORD m_streamListSize = 0;
    const DWORD m_streamCount = 1;
};

} // namespace winrt::WindowsSample::implementation
