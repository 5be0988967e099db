/*
 * Implements the camera's video stream as a small state machine that makes a frame only when
 * asked. Initialize builds the two offered formats, the descriptor and the event queue;
 * SetSampleAllocator must then supply an allocator before Start, which prepares it and the frame
 * generator for the chosen format. From there RequestSample fills one sample and queues it as an
 * event, until Stop, a pause or Shutdown. The public methods in this code take m_lock, and the
 * private helpers they call expect it to be held already.
 */
#include "SimpleMediaStream.h"

#include "SimpleMediaSource.h"
#include "build_profile.h"
#include "guid_text.h"

#include <mfapi.h>
#include <mferror.h>
#include <mutex>
#include <new>
#include <zolte/com/failure.h>
#include <zolte/com/trace.h>
#include <zolte/winsdk/kernel_streaming.h>
#include <zolte/winsdk/mf_guids.h>

using zolte::com::ComPtr;

namespace winrt::WindowsSample::implementation {
namespace {

// Builds one progressive video type with the build's frame size, 30/1 frames a second and square
// pixels; only the subtype and bitrate vary between the two calls. The caller receives the sole
// reference through detach, and *result is not written when creation fails.
HRESULT createMediaType(const GUID& subtype, UINT32 bitrate, IMFMediaType** result) {
    ComPtr<IMFMediaType> type;
    ZOLTE_RETURN_IF_FAILED(::MFCreateMediaType(type.put()));
    const auto& build = zolte::mf::thisBuild();
    // The sets cannot fail on a fresh type short of running out of memory, which the next call reports.
    type->SetGUID(MF_MT_MAJOR_TYPE, MFMediaType_Video);
    type->SetGUID(MF_MT_SUBTYPE, subtype);
    type->SetUINT32(MF_MT_INTERLACE_MODE, MFVideoInterlace_Progressive);
    type->SetUINT32(MF_MT_ALL_SAMPLES_INDEPENDENT, TRUE);
    ::MFSetAttributeSize(type.get(), MF_MT_FRAME_SIZE, build.width, build.height);
    ::MFSetAttributeRatio(type.get(), MF_MT_FRAME_RATE, 30, 1);
    type->SetUINT32(MF_MT_AVG_BITRATE, bitrate);
    ::MFSetAttributeRatio(type.get(), MF_MT_PIXEL_ASPECT_RATIO, 1, 1);
    *result = type.detach();
    return S_OK;
}

// The attributes by which the Frame Server tells a colour capture stream apart.
HRESULT setDeviceStreamAttributes(IMFAttributes* attributes, DWORD streamId) noexcept {
    ZOLTE_RETURN_IF_FAILED(attributes->SetGUID(MF_DEVICESTREAM_STREAM_CATEGORY, PINNAME_VIDEO_CAPTURE));
    ZOLTE_RETURN_IF_FAILED(attributes->SetUINT32(MF_DEVICESTREAM_STREAM_ID, streamId));
    // Marks the stream as one the Frame Server may share between several clients.
    ZOLTE_RETURN_IF_FAILED(attributes->SetUINT32(MF_DEVICESTREAM_FRAMESERVER_SHARED, 1));
    ZOLTE_RETURN_IF_FAILED(
        attributes->SetUINT32(MF_DEVICESTREAM_ATTRIBUTE_FRAMESOURCE_TYPES, MFFrameSourceTypes_Color));
    return S_OK;
}

// Unlocks a locked 2D buffer on every path out of the sample's production.
class BufferLock {
public:
    // Takes no reference, so the buffer must outlive this object. In produceSample buffer2d is
    // declared first and is therefore destroyed last.
    explicit BufferLock(IMF2DBuffer2* buffer) noexcept
        : m_buffer(buffer) {}
    ~BufferLock() {
        if (m_locked)
            m_buffer->Unlock2D();
    }
    BufferLock(const BufferLock&) = delete;
    BufferLock& operator=(const BufferLock&) = delete;

    HRESULT lock(BYTE** scanline0, LONG* pitch, BYTE** start, DWORD* length) noexcept {
        const HRESULT hr = m_buffer->Lock2DSize(MF2DBuffer_LockFlags_Write, scanline0, pitch, start, length);
        // Records success only, so the destructor does not unlock a buffer that was never locked.
        m_locked = SUCCEEDED(hr);
        return hr;
    }
    HRESULT unlock() noexcept {
        // Cleared before the call, so the destructor does not unlock a second time even if
        // Unlock2D reports a failure.
        m_locked = false;
        return m_buffer->Unlock2D();
    }

private:
    IMF2DBuffer2* m_buffer;
    bool m_locked = false;
};

} // namespace

// The caller must hold m_lock. Shutdown is tested first because it also drops the event queue: in
// the other order a stream that was shut down would answer E_UNEXPECTED, the code for one not yet
// initialised.
HRESULT SimpleMediaStream::guard() const noexcept {
    if (m_isShutdown)
        return MF_E_SHUTDOWN;
    if (!m_eventQueue)
        return E_UNEXPECTED;
    return S_OK;
}

HRESULT SimpleMediaStream::GetMediaSource(IMFMediaSource** source) noexcept {
    ZOLTE_RETURN_HR_IF_NULL(E_POINTER, source);
    *source = nullptr;
    // m_lock stays held while the source is asked for its reference. Since the lock order is
    // source before stream, that call must not wait for the source's lock.
    std::lock_guard lock(m_lock);
    ZOLTE_RETURN_IF_FAILED(guard());
    // A source on its way out has shut this stream down, or is about to.
    ZOLTE_RETURN_HR_IF(MF_E_SHUTDOWN, m_parent == nullptr || !m_parent->referenceAsMediaSource(source));
    return S_OK;
}

HRESULT SimpleMediaStream::GetStreamDescriptor(IMFStreamDescriptor** descriptor) noexcept {
    ZOLTE_RETURN_HR_IF_NULL(E_POINTER, descriptor);
    *descriptor = nullptr;
    std::lock_guard lock(m_lock);
    ZOLTE_RETURN_IF_FAILED(guard());
    // Initialize creates the event queue before the descriptor, so guard() can pass on a stream
    // whose initialisation failed between the two.
    ZOLTE_RETURN_HR_IF_NULL(E_UNEXPECTED, m_streamDescriptor);
    return m_streamDescriptor.copyTo(descriptor);
}

// The frame is made on the caller's thread with m_lock held, so Stop, Shutdown or a change of
// frame file waits until the current sample is queued or has failed.
HRESULT SimpleMediaStream::RequestSample(IUnknown* token) noexcept try {
    std::lock_guard lock(m_lock);
    ZOLTE_RETURN_IF_FAILED(guard());
    if (m_streamState != MF_STREAM_STATE_RUNNING)
        ZOLTE_RETURN_HR_MSG(MF_E_INVALIDREQUEST, L"Stream is not in running state, state:%d, selected: %d",
                            static_cast<int>(m_streamState), m_isSelected ? 1 : 0);
    ZOLTE_RETURN_HR(produceSample(token));
}
ZOLTE_CATCH_RETURN()

HRESULT SimpleMediaStream::produceSample(IUnknown* token) {
    ComPtr<IMFSample> sample;
    ZOLTE_RETURN_IF_FAILED(m_sampleAllocator->AllocateSample(sample.put()));
    ComPtr<IMFMediaBuffer> buffer;
    ZOLTE_RETURN_IF_FAILED(sample->GetBufferByIndex(0, buffer.put()));
    ComPtr<IMF2DBuffer2> buffer2d;
    // Fails for an allocator whose buffers offer no 2D access; there is no fallback to a plain
    // linear lock.
    ZOLTE_RETURN_IF_FAILED(buffer.as(buffer2d));

    BufferLock bufferLock(buffer2d.get());
    BYTE* scanline0 = nullptr;
    LONG pitch = 0;
    BYTE* bufferStart = nullptr;
    DWORD bufferLength = 0;
    ZOLTE_RETURN_IF_FAILED(bufferLock.lock(&scanline0, &pitch, &bufferStart, &bufferLength));

    // Passed on for every frame, so a path or key stored while the stream runs reaches the
    // generator with the next request, as does the current one after a new generator is created.
    m_frameGenerator->SetFrameFile(m_frameFilePath, m_frameKey);
    ZOLTE_RETURN_IF_FAILED(m_frameGenerator->CreateFrame(scanline0, bufferLength, pitch));
    // Unlocked explicitly before queueing: the receiver must not get a buffer still locked for
    // writing, and a failed unlock keeps the sample from being delivered.
    ZOLTE_RETURN_IF_FAILED(bufferLock.unlock());

    // The time stamp is the system time at which the frame was finished, not a count of frames, so
    // irregular requests give irregular stamps while the duration stays at 333333 units.
    ZOLTE_RETURN_IF_FAILED(sample->SetSampleTime(::MFGetSystemTime()));
    ZOLTE_RETURN_IF_FAILED(sample->SetSampleDuration(kSampleDuration));
    if (token)
        ZOLTE_RETURN_IF_FAILED(sample->SetUnknown(MFSampleExtension_Token, token));
    // The requester gets the sample through this event, not through the return value. The token
    // set above lets it match the sample to its request.
    ZOLTE_RETURN_IF_FAILED(m_eventQueue->QueueEventParamUnk(MEMediaSample, GUID_NULL, S_OK, sample.get()));
    return S_OK;
}

HRESULT SimpleMediaStream::SetStreamState(MF_STREAM_STATE state) noexcept try {
    std::lock_guard lock(m_lock);
    ZOLTE_RETURN_IF_FAILED(guard());
    // Repeating the current state does nothing, so asking a running stream to run does not set up
    // the allocator again.
    if (state == m_streamState)
        return S_OK;
    switch (state) {
    case MF_STREAM_STATE_STOPPED:
        m_streamState = MF_STREAM_STATE_STOPPED;
        return S_OK;
    case MF_STREAM_STATE_PAUSED:
        // Only a running stream can pause: stopped to paused is refused, while paused to stopped
        // and paused to running are accepted.
        ZOLTE_RETURN_HR_IF(MF_E_INVALID_STATE_TRANSITION, m_streamState != MF_STREAM_STATE_RUNNING);
        m_streamState = MF_STREAM_STATE_PAUSED;
        return S_OK;
    case MF_STREAM_STATE_RUNNING:
        // Passes no type, so StartInternal uses the one kept from the last Start, and no event,
        // since MEStreamStarted is queued only on the Start path.
        ZOLTE_RETURN_HR(StartInternal(false, nullptr));
    default:
        ZOLTE_RETURN_HR(MF_E_INVALID_STATE_TRANSITION);
    }
}
ZOLTE_CATCH_RETURN()

HRESULT SimpleMediaStream::GetStreamState(MF_STREAM_STATE* state) noexcept {
    std::lock_guard lock(m_lock);
    ZOLTE_RETURN_IF_FAILED(guard());
    ZOLTE_RETURN_HR_IF_NULL(E_INVALIDARG, state);
    *state = m_streamState;
    return S_OK;
}

HRESULT SimpleMediaStream::Initialize(SimpleMediaSource* source, DWORD streamId,
                                      MFSampleAllocatorUsage usage) noexcept {
    std::lock_guard lock(m_lock);
    ZOLTE_RETURN_HR_IF_NULL(E_INVALIDARG, source);
    // There is no guard() here, because it would fail until the event queue below exists. The
    // stream id must be stored before the attribute helpers run, as they read it.
    m_parent = source;
    m_streamId = streamId;
    m_allocatorUsage = usage;

    const auto& build = zolte::mf::thisBuild();
    ComPtr<IMFMediaType> nv12;
    ZOLTE_RETURN_IF_FAILED(createMediaType(MFVideoFormat_NV12, build.nv12Bitrate, nv12.put()));
    ComPtr<IMFMediaType> rgb32;
    ZOLTE_RETURN_IF_FAILED(createMediaType(MFVideoFormat_RGB32, build.rgb32Bitrate, rgb32.put()));

    ZOLTE_RETURN_IF_FAILED(::MFCreateAttributes(m_streamAttributes.put(), 10));
    ZOLTE_RETURN_IF_FAILED(_SetStreamAttributes(m_streamAttributes.get()));
    ZOLTE_RETURN_IF_FAILED(::MFCreateEventQueue(m_eventQueue.put()));

    IMFMediaType* types[] = {nv12.get(), rgb32.get()};
    ZOLTE_RETURN_IF_FAILED(::MFCreateStreamDescriptor(m_streamId, 2, types, m_streamDescriptor.put()));
    ComPtr<IMFMediaTypeHandler> handler;
    ZOLTE_RETURN_IF_FAILED(m_streamDescriptor->GetMediaTypeHandler(handler.put()));
    // NV12 becomes the current type until a client picks another. The descriptor then gets the
    // same device attributes as the stream's own store, so both give the same answers.
    ZOLTE_RETURN_IF_FAILED(handler->SetCurrentMediaType(nv12.get()));
    ZOLTE_RETURN_IF_FAILED(_SetStreamDescriptorAttributes(m_streamDescriptor.get()));
    return S_OK;
}

HRESULT SimpleMediaStream::_SetStreamAttributes(IMFAttributes* attributes) noexcept {
    return setDeviceStreamAttributes(attributes, m_streamId);
}

HRESULT SimpleMediaStream::_SetStreamDescriptorAttributes(IMFAttributes* attributes) noexcept {
    return setDeviceStreamAttributes(attributes, m_streamId);
}

// On a first start the type is stored here and then compared with itself, which counts as
// unchanged; the setup still runs because the stream is not yet running.
HRESULT SimpleMediaStream::Start(IMFMediaType* mediaType) noexcept try {
    std::lock_guard lock(m_lock);
    ZOLTE_RETURN_HR_IF_NULL(E_INVALIDARG, mediaType);
    if (!m_currentMediaType)
        m_currentMediaType = ComPtr<IMFMediaType>(mediaType);
    m_isSelected = true;
    ZOLTE_RETURN_IF_FAILED(StartInternal(true, mediaType));
    return S_OK;
}
ZOLTE_CATCH_RETURN()

HRESULT SimpleMediaStream::StartInternal(bool sendEvent, IMFMediaType* mediaType) {
    bool unchanged = false;
    if (m_currentMediaType && mediaType) {
        BOOL same = FALSE;
        // All attributes must match, so a difference in frame size or rate counts as a new format
        // just as another subtype does.
        ZOLTE_RETURN_IF_FAILED(m_currentMediaType->Compare(mediaType, MF_ATTRIBUTES_MATCH_ALL_ITEMS, &same));
        unchanged = same != FALSE;
        if (!unchanged)
            m_currentMediaType = ComPtr<IMFMediaType>(mediaType);
    }
    if (m_streamState != MF_STREAM_STATE_RUNNING || !unchanged) {
        if (!m_sampleAllocator)
            ZOLTE_RETURN_HR_MSG(E_POINTER, L"Sample allocator is not set");
        // A stream resumed before any start has no format to produce.
        ZOLTE_RETURN_HR_IF(MF_E_INVALIDREQUEST, !m_currentMediaType);
        GUID subtype = GUID_NULL;
        ZOLTE_RETURN_IF_FAILED(m_currentMediaType->GetGUID(MF_MT_SUBTYPE, &subtype));
        UINT32 width = 0;
        UINT32 height = 0;
        ::MFGetAttributeSize(m_currentMediaType.get(), MF_MT_FRAME_SIZE, &width, &height);
        ZOLTE_TRACE(L"Initialize sample allocator for mediatype: %ls, %dx%d ", guidText(subtype).c_str(),
                    static_cast<int>(width), static_cast<int>(height));
        ZOLTE_RETURN_IF_FAILED(
            m_sampleAllocator->InitializeSampleAllocator(kAllocatorSamples, m_currentMediaType.get()));
        if (!m_frameGenerator) {
            m_frameGenerator.reset(new (std::nothrow) SimpleFrameGenerator());
            if (!m_frameGenerator)
                ZOLTE_RETURN_HR_MSG(E_OUTOFMEMORY, L"Fail to create SimpleFrameGenerator");
        }
        ZOLTE_RETURN_IF_FAILED(m_frameGenerator->Initialize(m_currentMediaType.get()));
    }
    if (sendEvent)
        ZOLTE_RETURN_IF_FAILED(m_eventQueue->QueueEventParamVar(MEStreamStarted, GUID_NULL, S_OK, nullptr));
    // Set last, so a failed step does not turn a stopped stream into a running one. A client on
    // another thread that answers the start event with RequestSample waits for m_lock and then
    // finds the stream running.
    m_streamState = MF_STREAM_STATE_RUNNING;
    return S_OK;
}

HRESULT SimpleMediaStream::Stop(bool sendEvent) noexcept {
    std::lock_guard lock(m_lock);
    ZOLTE_RETURN_IF_FAILED(guard());
    // The allocator, generator and media type are kept, which is what lets SetStreamState run the
    // stream again without a new type.
    m_isSelected = false;
    m_streamState = MF_STREAM_STATE_STOPPED;
    if (sendEvent)
        ZOLTE_RETURN_IF_FAILED(m_eventQueue->QueueEventParamVar(MEStreamStopped, GUID_NULL, S_OK, nullptr));
    return S_OK;
}

HRESULT SimpleMediaStream::SetSampleAllocator(IMFVideoSampleAllocator* allocator) noexcept {
    std::lock_guard lock(m_lock);
    ZOLTE_RETURN_IF_FAILED(guard());
    // Allowed when stopped or paused: leaving either state passes through the setup in
    // StartInternal, so a new allocator is initialised before its first sample.
    if (m_streamState == MF_STREAM_STATE_RUNNING)
        ZOLTE_RETURN_HR_MSG(MF_E_INVALIDREQUEST, L"Cannot update allocator when the stream is streaming");
    m_sampleAllocator = ComPtr<IMFVideoSampleAllocator>(allocator);
    return S_OK;
}

HRESULT SimpleMediaStream::Shutdown() noexcept {
    std::lock_guard lock(m_lock);
    m_isShutdown = true;
    m_parent = nullptr;
    // Shutting the queue down ends waits for events that are still pending, which releasing our
    // reference alone would not do. The null test covers a second call and a stream that was never
    // initialised.
    if (m_eventQueue)
        m_eventQueue->Shutdown();
    m_eventQueue.reset();
    m_streamAttributes.reset();
    m_streamDescriptor.reset();
    m_streamState = MF_STREAM_STATE_STOPPED;
    return S_OK;
}

// Works without guard(), so the path and key can be stored before Initialize has run.
void SimpleMediaStream::SetFrameFile(std::wstring path, const zolte::FrameKey& key) noexcept {
    std::lock_guard lock(m_lock);
    m_frameFilePath = std::move(path);
    m_frameKey = key;
}

UINT32 SimpleMediaStream::filterLevel() noexcept {
    std::lock_guard lock(m_lock);
    return m_filterLevel;
}

// Accepts the full UINT32 range. Stop, Start and Shutdown leave the level as it is.
void SimpleMediaStream::setFilterLevel(UINT32 level) noexcept {
    std::lock_guard lock(m_lock);
    m_filterLevel = level;
}

} // namespace winrt::WindowsSample::implementation
