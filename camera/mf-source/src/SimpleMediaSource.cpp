/*
 * Implements a live Media Foundation source that owns a list of streams and passes each the frame
 * file path and key found in the activation attributes. Initialize builds the event queue, the
 * streams and the presentation descriptor; Start and Stop then move the streams and the
 * descriptor's selection together and report through the queue. Shutdown releases all of this for
 * good, and guard() turns away later calls that depend on it. The source's lock covers this shared
 * state: public methods take it, and the helpers ending in Locked, like guard() and streamById(),
 * expect it to be held.
 */
#include "SimpleMediaSource.h"

#include "app_package.h"
#include "sensor_profiles.h"

#include <algorithm>
#include <cstring>
#include <mfapi.h>
#include <mferror.h>
#include <mutex>
#include <string>
#include <vector>
#include <zolte/camera_contract.h>
#include <zolte/com/failure.h>
#include <zolte/com/task_mem.h>
#include <zolte/com/trace.h>
#include <zolte/mf/path_policy.h>
#include <zolte/winsdk/mf_guids.h>

using zolte::com::ComPtr;

namespace winrt::WindowsSample::implementation {
namespace {

const GUID kFrameFilePathAttribute = zolte::FRAME_FILE_PATH_ATTRIBUTE.as<GUID>();
const GUID kFrameKeyAttribute = zolte::FRAME_KEY_ATTRIBUTE.as<GUID>();

// A VT_I8 value of the Media Foundation system clock, read once per start or stop.
PROPVARIANT systemTimeValue() noexcept {
    PROPVARIANT value;
    ::PropVariantInit(&value);
    value.vt = VT_I8;
    value.hVal.QuadPart = ::MFGetSystemTime();
    return value;
}

} // namespace

// A source released without Shutdown (a refused activation, a host that forgets) ends like a shut-down
// one, so no stream is left pointing at it.
SimpleMediaSource::~SimpleMediaSource() {
    // After an explicit Shutdown this finds no queue and an empty list, so the second pass does no
    // harm.
    std::lock_guard lock(m_lock);
    shutdownLocked();
}

bool SimpleMediaSource::referenceAsMediaSource(IMFMediaSource** source) noexcept {
    // On success the caller owns the new reference and must release it; on failure the output is
    // left unwritten.
    if (!tryAddRef())
        return false;
    *source = asMediaSource();
    return true;
}

HRESULT SimpleMediaSource::guard() const noexcept {
    // Tested first because shutdown also clears the queue and the list, which would otherwise be
    // reported as E_UNEXPECTED.
    if (m_sourceState == SourceState::Shutdown)
        return MF_E_SHUTDOWN;
    // Passing this does not prove that initialisation finished: a failure after the list was
    // allocated leaves both set while the state is still Invalid. Start and Stop therefore check
    // the state as well.
    if (!m_eventQueue || !m_streams)
        return E_UNEXPECTED;
    return S_OK;
}

SimpleMediaStream* SimpleMediaSource::streamById(DWORD streamId) const noexcept {
    // Empty slots are skipped, since a failed initialisation can leave some. The pointer returned
    // carries no reference of its own and holds only while the lock does.
    for (DWORD i = 0; i < m_streamListSize; ++i)
        if (m_streams[i] && m_streams[i]->streamId() == streamId)
            return m_streams[i];
    return nullptr;
}

HRESULT SimpleMediaSource::allocateStreams() {
    // Drops the streams of an earlier initialisation, which overwriting the pointer would leak.
    releaseStreams();
    const std::size_t bytes = sizeof(SimpleMediaStream*) * m_streamCount;
    m_streams = static_cast<SimpleMediaStream**>(::CoTaskMemAlloc(bytes));
    ZOLTE_RETURN_HR_IF_NULL(E_OUTOFMEMORY, m_streams);
    // Null marks a slot not yet filled, so a failure part-way can be cleaned up without touching
    // garbage pointers.
    std::memset(m_streams, 0, bytes);
    // Set only once the array exists, so a failed allocation leaves a length of 0 and the loops
    // over the list do nothing.
    m_streamListSize = m_streamCount;
    return S_OK;
}

void SimpleMediaSource::releaseStreams() noexcept {
    for (DWORD i = 0; i < m_streamListSize; ++i)
        if (m_streams[i])
            m_streams[i]->Release();
    ::CoTaskMemFree(m_streams);
    // Clearing pointer and length makes a second call harmless and lets guard() see that the
    // streams are gone.
    m_streams = nullptr;
    m_streamListSize = 0;
}

// ---- Initialisation --------------------------------------------------------------------------------------

HRESULT SimpleMediaSource::Initialize(IMFAttributes* attributes) noexcept try {
    std::lock_guard lock(m_lock);
    ZOLTE_RETURN_HR(initializeLocked(attributes));
}
// Building the vectors and the path string can throw, and no exception may leave a COM method. The
// lock is already released when this handler runs.
ZOLTE_CATCH_RETURN()

HRESULT SimpleMediaSource::initializeLocked(IMFAttributes* attributes) {
    ZOLTE_RETURN_IF_FAILED(_CreateSourceAttributes(attributes));
    // Streams and queue are built anew on each call, so nothing queued earlier carries over.
    m_eventQueue.reset();
    ZOLTE_RETURN_IF_FAILED(::MFCreateEventQueue(m_eventQueue.put()));
    ZOLTE_RETURN_IF_FAILED(allocateStreams());

    std::vector<ComPtr<IMFStreamDescriptor>> descriptors(m_streamCount);
    for (DWORD i = 0; i < m_streamCount; ++i) {
        auto stream = zolte::com::make<SimpleMediaStream>();
        m_streams[i] = stream.get();
        // The list needs a reference of its own, as `stream` gives up its one at the end of each
        // pass. Storing it before Initialize means a stream that fails is still released with the
        // list.
        m_streams[i]->AddRef();
        ZOLTE_RETURN_IF_FAILED(stream->Initialize(this, i, MFSampleAllocatorUsage_UsesProvidedAllocator));

        // Null attributes get through _CreateSourceAttributes, but a stream cannot do without the
        // path and key, so they end here.
        ZOLTE_RETURN_HR_IF_NULL(E_INVALIDARG, attributes);
        zolte::com::TaskMem<wchar_t> path;
        UINT32 pathLength = 0;
        ZOLTE_RETURN_IF_FAILED(
            attributes->GetAllocatedString(kFrameFilePathAttribute, path.put(), &pathLength));
        // Built from the reported length rather than up to the first zero, so the path check can
        // see and refuse a zero inside the text.
        const std::wstring_view pathText(path.get(), pathLength);
        ZOLTE_RETURN_HR_IF(E_ACCESSDENIED, !zolte::mf::isAcceptedFramePath(pathText));

        zolte::FrameKey key{};
        UINT32 keySize = 0;
        ZOLTE_RETURN_IF_FAILED(attributes->GetBlob(kFrameKeyAttribute, key.data(), key.size(), &keySize));
        // GetBlob fails on a blob too large for the key but accepts a shorter one, which would
        // leave the tail of the key as zeros.
        ZOLTE_RETURN_HR_IF(E_ACCESSDENIED, keySize != key.size());

        stream->SetFrameFile(std::wstring(pathText), key);
        ZOLTE_RETURN_IF_FAILED(stream->GetStreamDescriptor(descriptors[i].put()));
    }

    // Borrowed pointers for the call below; `descriptors` keeps the objects alive until the
    // presentation descriptor holds its own references.
    std::vector<IMFStreamDescriptor*> raw(descriptors.size());
    std::transform(descriptors.begin(), descriptors.end(), raw.begin(),
                   [](const auto& d) { return d.get(); });
    ZOLTE_RETURN_IF_FAILED(
        ::MFCreatePresentationDescriptor(m_streamCount, raw.data(), m_presentationDescriptor.put()));
    // Set last, so a failure in any step above leaves a new source Invalid and Start refuses it.
    m_sourceState = SourceState::Stopped;
    return S_OK;
}

HRESULT SimpleMediaSource::_CreateSourceAttributes(IMFAttributes* activateAttributes) noexcept {
    m_sourceAttributes.reset();
    // The 1 is only an initial capacity; the store grows as items are added.
    ZOLTE_RETURN_IF_FAILED(::MFCreateAttributes(m_sourceAttributes.put(), 1));
    // CopyAllItems empties its target first, so the sensor profiles and the package name have to
    // be added after it.
    if (activateAttributes)
        ZOLTE_RETURN_IF_FAILED(activateAttributes->CopyAllItems(m_sourceAttributes.get()));
    ComPtr<IUnknown> profiles;
    ZOLTE_RETURN_IF_FAILED(createSensorProfileCollection(profiles.put()));
    ZOLTE_RETURN_IF_FAILED(
        m_sourceAttributes->SetUnknown(MF_DEVICEMFT_SENSORPROFILE_COLLECTION, profiles.get()));
    ZOLTE_RETURN_IF_FAILED(addPackageFamilyName(m_sourceAttributes.get()));
    return S_OK;
}

// ---- Description -----------------------------------------------------------------------------------------

HRESULT SimpleMediaSource::GetCharacteristics(DWORD* characteristics) noexcept {
    // Checked before the lock and the guard so the output can be cleared at once: a caller refused
    // by guard() reads 0.
    ZOLTE_RETURN_HR_IF_NULL(E_POINTER, characteristics);
    *characteristics = 0;
    std::lock_guard lock(m_lock);
    ZOLTE_RETURN_IF_FAILED(guard());
    *characteristics = MFMEDIASOURCE_IS_LIVE;
    return S_OK;
}

HRESULT SimpleMediaSource::CreatePresentationDescriptor(IMFPresentationDescriptor** descriptor) noexcept {
    ZOLTE_RETURN_HR_IF_NULL(E_POINTER, descriptor);
    *descriptor = nullptr;
    std::lock_guard lock(m_lock);
    ZOLTE_RETURN_IF_FAILED(guard());
    // Absent only after an initialisation that failed part-way.
    ZOLTE_RETURN_HR_IF_NULL(E_UNEXPECTED, m_presentationDescriptor);
    ComPtr<IMFPresentationDescriptor> copy;
    // Clone is shallow: the selection flags belong to the copy, but the stream descriptors, and
    // with them the current media types, are shared with the source's own descriptor.
    ZOLTE_RETURN_IF_FAILED(m_presentationDescriptor->Clone(copy.put()));
    // A source's default configuration must select a stream: a reader that never chooses streams itself
    // would otherwise be refused its first sample. Only the copy is selected; the source's own descriptor
    // keeps what the last Start selected, so the first Start still announces a new stream.
    for (DWORD i = 0; i < m_streamListSize; ++i)
        ZOLTE_RETURN_IF_FAILED(copy->SelectStream(i));
    *descriptor = copy.detach();
    return S_OK;
}

HRESULT SimpleMediaSource::GetSourceAttributes(IMFAttributes** attributes) noexcept {
    ZOLTE_RETURN_HR_IF_NULL(E_POINTER, attributes);
    *attributes = nullptr;
    std::lock_guard lock(m_lock);
    ZOLTE_RETURN_IF_FAILED(guard());
    ZOLTE_RETURN_HR_IF_NULL(E_UNEXPECTED, m_sourceAttributes);
    // Hands out the source's own store, not a copy, so what a caller sets in it is seen by later
    // callers.
    return m_sourceAttributes.copyTo(attributes);
}

HRESULT SimpleMediaSource::GetStreamAttributes(DWORD streamId, IMFAttributes** attributes) noexcept {
    ZOLTE_RETURN_HR_IF_NULL(E_POINTER, attributes);
    *attributes = nullptr;
    std::lock_guard lock(m_lock);
    ZOLTE_RETURN_IF_FAILED(guard());
    SimpleMediaStream* stream = streamById(streamId);
    ZOLTE_RETURN_HR_IF_NULL(MF_E_NOT_FOUND, stream);
    ZOLTE_RETURN_HR_IF_NULL(E_UNEXPECTED, stream->streamAttributes());
    *attributes = stream->streamAttributes();
    (*attributes)->AddRef();
    return S_OK;
}

HRESULT SimpleMediaSource::SetD3DManager(IUnknown*) noexcept {
    // Refused whatever the argument or state, so neither the lock nor guard() is needed.
    return E_NOTIMPL;
}

HRESULT SimpleMediaSource::GetService(REFGUID, REFIID, LPVOID* object) noexcept {
    std::lock_guard lock(m_lock);
    ZOLTE_RETURN_IF_FAILED(guard());
    ZOLTE_RETURN_HR_IF_NULL(E_POINTER, object);
    *object = nullptr;
    // No service is offered, so the identifiers are ignored; a caller still gets MF_E_SHUTDOWN
    // first if the source has ended.
    ZOLTE_RETURN_HR(MF_E_UNSUPPORTED_SERVICE);
}

// ---- Start, stop, shutdown -------------------------------------------------------------------------------

HRESULT SimpleMediaSource::Start(IMFPresentationDescriptor* descriptor, const GUID* timeFormat,
                                 const PROPVARIANT* startPosition) noexcept try {
    std::lock_guard lock(m_lock);
    ZOLTE_RETURN_IF_FAILED(guard());
    // The start position must be present but its value is not read: a live source starts at the
    // current time.
    ZOLTE_RETURN_HR_IF(E_INVALIDARG, descriptor == nullptr || startPosition == nullptr);
    // Null and GUID_NULL both mean the default time format, in 100-nanosecond units.
    ZOLTE_RETURN_HR_IF(MF_E_UNSUPPORTED_TIME_FORMAT, timeFormat != nullptr && *timeFormat != GUID_NULL);
    // Catches a source whose initialisation stopped part-way, which guard() lets through.
    ZOLTE_RETURN_HR_IF(MF_E_INVALID_STATE_TRANSITION, m_sourceState == SourceState::Invalid);
    ZOLTE_RETURN_HR(startLocked(descriptor));
}
ZOLTE_CATCH_RETURN()

HRESULT SimpleMediaSource::startLocked(IMFPresentationDescriptor* descriptor) {
    // Only the number of streams is compared here; an unknown stream identifier is found in the
    // loop below.
    ZOLTE_RETURN_IF_FAILED(_ValidatePresentationDescriptor(descriptor));
    // Taken before any stream starts, so the time reported by MESourceStarted is not later than
    // the streams' own start.
    zolte::com::PropVariant startTime;
    *startTime.get() = systemTimeValue();

    DWORD count = 0;
    ZOLTE_RETURN_IF_FAILED(descriptor->GetStreamDescriptorCount(&count));
    for (DWORD i = 0; i < count; ++i) {
        BOOL selected = FALSE;
        ComPtr<IMFStreamDescriptor> streamDescriptor;
        ZOLTE_RETURN_IF_FAILED(descriptor->GetStreamDescriptorByIndex(i, &selected, streamDescriptor.put()));
        DWORD streamId = 0;
        ZOLTE_RETURN_IF_FAILED(streamDescriptor->GetStreamIdentifier(&streamId));

        DWORD ownIndex = 0;
        BOOL wasSelected = FALSE;
        ComPtr<IMFStreamDescriptor> ownDescriptor;
        // Matched by identifier because the caller's descriptor may list streams in another order.
        // The lookup also tells whether the stream was selected before this call, which decides
        // between the events below.
        ZOLTE_RETURN_IF_FAILED(
            _GetStreamDescriptorByStreamId(streamId, &ownIndex, &wasSelected, ownDescriptor.put()));
        SimpleMediaStream* stream = streamById(streamId);
        ZOLTE_RETURN_HR_IF_NULL(MF_E_NOT_FOUND, stream);

        if (selected) {
            ZOLTE_RETURN_IF_FAILED(m_presentationDescriptor->SelectStream(ownIndex));
            ComPtr<IMFMediaTypeHandler> handler;
            ZOLTE_RETURN_IF_FAILED(streamDescriptor->GetMediaTypeHandler(handler.put()));
            ComPtr<IMFMediaType> mediaType;
            ZOLTE_RETURN_IF_FAILED(handler->GetCurrentMediaType(mediaType.put()));
            // The first Start finds the stream unselected and sends MENewStream; a second Start
            // without a Stop finds it selected and sends MEUpdatedStream. Stop deselects, so the
            // Start after it sends MENewStream again.
            const MediaEventType event = wasSelected ? MEUpdatedStream : MENewStream;
            // Queued before the stream starts, so the host can learn of the stream before the
            // source reports itself started.
            ZOLTE_RETURN_IF_FAILED(m_eventQueue->QueueEventParamUnk(event, GUID_NULL, S_OK,
                                                                    static_cast<IMFMediaStream2*>(stream)));
            ZOLTE_RETURN_IF_FAILED(stream->Start(mediaType.get()));
        } else if (wasSelected) {
            // Only a stream that was running needs stopping; one selected neither before nor now
            // is left alone.
            ZOLTE_RETURN_IF_FAILED(m_presentationDescriptor->DeselectStream(ownIndex));
            ZOLTE_RETURN_IF_FAILED(stream->Stop(false));
        }
    }
    // Comes after the loop, so the host receives it behind all the stream announcements of this
    // Start.
    ZOLTE_RETURN_IF_FAILED(
        m_eventQueue->QueueEventParamVar(MESourceStarted, GUID_NULL, S_OK, startTime.get()));
    m_sourceState = SourceState::Started;
    return S_OK;
}

HRESULT SimpleMediaSource::Stop() noexcept try {
    std::lock_guard lock(m_lock);
    ZOLTE_RETURN_IF_FAILED(guard());
    // Also refuses a second Stop and a source that was never started.
    ZOLTE_RETURN_HR_IF(MF_E_INVALID_STATE_TRANSITION, m_sourceState != SourceState::Started);
    ZOLTE_RETURN_HR(stopLocked());
}
ZOLTE_CATCH_RETURN()

HRESULT SimpleMediaSource::stopLocked() {
    // Changed before the streams are stopped, so even if one of them fails the source no longer
    // counts as started.
    m_sourceState = SourceState::Stopped;
    zolte::com::PropVariant stopTime;
    *stopTime.get() = systemTimeValue();
    for (DWORD i = 0; i < m_streamListSize; ++i) {
        ZOLTE_RETURN_IF_FAILED(m_streams[i]->Stop(true));
        // Index i fits both calls because initializeLocked puts stream i and its descriptor in the
        // same position.
        ZOLTE_RETURN_IF_FAILED(m_presentationDescriptor->DeselectStream(i));
    }
    ZOLTE_RETURN_IF_FAILED(
        m_eventQueue->QueueEventParamVar(MESourceStopped, GUID_NULL, S_OK, stopTime.get()));
    return S_OK;
}

HRESULT SimpleMediaSource::Pause() noexcept {
    // Pausing is refused in every state, so the lock is not taken.
    return MF_E_INVALID_STATE_TRANSITION;
}

HRESULT SimpleMediaSource::Shutdown() noexcept {
    std::lock_guard lock(m_lock);
    shutdownLocked();
    return S_OK;
}

void SimpleMediaSource::shutdownLocked() noexcept {
    // Shutdown is final for guard(), which returns MF_E_SHUTDOWN from here on. Calling this again
    // is harmless, as each step below copes with what is already gone.
    m_sourceState = SourceState::Shutdown;
    m_sourceAttributes.reset();
    m_presentationDescriptor.reset();
    // A GetEvent call may be waiting on the queue with its own reference and without the lock.
    // Shutting the queue down ends that wait; merely dropping the source's reference would not.
    if (m_eventQueue)
        m_eventQueue->Shutdown();
    m_eventQueue.reset();
    // Streams are told to shut down before the list lets go of them, since others may hold
    // references that keep them alive after the source.
    for (DWORD i = 0; i < m_streamListSize; ++i)
        if (m_streams[i])
            m_streams[i]->Shutdown();
    releaseStreams();
}

HRESULT SimpleMediaSource::_ValidatePresentationDescriptor(IMFPresentationDescriptor* descriptor) noexcept {
    DWORD count = 0;
    ZOLTE_RETURN_IF_FAILED(descriptor->GetStreamDescriptorCount(&count));
    ZOLTE_RETURN_HR_IF(E_INVALIDARG, count != m_streamListSize);
    return S_OK;
}

HRESULT SimpleMediaSource::_GetStreamDescriptorByStreamId(DWORD streamId, DWORD* index, BOOL* selected,
                                                          IMFStreamDescriptor** descriptor) noexcept {
    ZOLTE_RETURN_HR_IF(E_POINTER, index == nullptr || selected == nullptr || descriptor == nullptr);
    *descriptor = nullptr;
    ZOLTE_RETURN_HR_IF_NULL(E_UNEXPECTED, m_presentationDescriptor);
    DWORD count = 0;
    ZOLTE_RETURN_IF_FAILED(m_presentationDescriptor->GetStreamDescriptorCount(&count));
    for (DWORD i = 0; i < count; ++i) {
        BOOL isSelected = FALSE;
        ComPtr<IMFStreamDescriptor> candidate;
        ZOLTE_RETURN_IF_FAILED(
            m_presentationDescriptor->GetStreamDescriptorByIndex(i, &isSelected, candidate.put()));
        DWORD id = 0;
        ZOLTE_RETURN_IF_FAILED(candidate->GetStreamIdentifier(&id));
        // The index and selection outputs are written only on a match, so after a failure only the
        // descriptor, set to null, has a defined value.
        if (id == streamId) {
            *index = i;
            *selected = isSelected;
            *descriptor = candidate.detach();
            return S_OK;
        }
    }
    ZOLTE_RETURN_HR(MF_E_NOT_FOUND);
}

// ---- Kernel-streaming property: the filter level ---------------------------------------------------------

HRESULT SimpleMediaSource::KsProperty(PKSPROPERTY property, ULONG propertyLength, LPVOID data,
                                      ULONG dataLength, ULONG* bytesReturned) noexcept {
    // The stream list is freed by Shutdown: walk it only under the source's lock.
    std::lock_guard lock(m_lock);
    // The length is checked before any field is read, as a shorter block would not hold a whole
    // KSPROPERTY.
    ZOLTE_RETURN_HR_IF(E_INVALIDARG, property == nullptr || propertyLength < sizeof(KSPROPERTY));
    // Only property 0 of this one set is handled; the rest get the answer for an unknown set.
    if (property->Set != FILTER_LEVEL_PROPERTY_SET || property->Id >= 1)
        return HRESULT_FROM_WIN32(ERROR_SET_NOT_FOUND);
    if (data == nullptr) {
        // A size query: no buffer, length 0 and somewhere to put the answer. It returns 4 bytes
        // with ERROR_MORE_DATA, and the caller asks again with a buffer.
        if (dataLength == 0 && bytesReturned != nullptr) {
            *bytesReturned = sizeof(UINT32);
            return HRESULT_FROM_WIN32(ERROR_MORE_DATA);
        }
        ZOLTE_RETURN_HR(E_POINTER);
    }
    ZOLTE_RETURN_HR_IF(HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER), dataLength == 0);
    ZOLTE_RETURN_HR_IF_NULL(E_POINTER, bytesReturned);
    // Lengths 1 to 3 end here and, unlike length 0, are told the size needed.
    if (dataLength < sizeof(UINT32)) {
        *bytesReturned = sizeof(UINT32);
        ZOLTE_RETURN_HR(HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER));
    }
    if (property->Flags & KSPROPERTY_TYPE_SET) {
        ZOLTE_TRACE(L"Set filter level KSProperty");
        *bytesReturned = 0;
        UINT32 level = 0;
        // Copied bytewise because the caller's buffer need not be aligned for a UINT32.
        std::memcpy(&level, data, sizeof level);
        // With no streams, before initialisation or after shutdown, the loop does nothing and the
        // call still succeeds.
        for (DWORD i = 0; i < m_streamListSize; ++i)
            if (m_streams[i])
                m_streams[i]->setFilterLevel(level);
        return S_OK;
    }
    if (property->Flags & KSPROPERTY_TYPE_GET) {
        ZOLTE_TRACE(L"Get filter level KSProperty");
        // Nothing to report before initialisation or after shutdown.
        ZOLTE_RETURN_HR_IF(m_sourceState == SourceState::Shutdown ? MF_E_SHUTDOWN : E_UNEXPECTED,
                           m_streamListSize == 0 || m_streams[0] == nullptr);
        // A set through this method gives every stream the same level, so the first one answers
        // for all.
        const UINT32 level = m_streams[0]->filterLevel();
        std::memcpy(data, &level, sizeof level);
        *bytesReturned = sizeof(UINT32);
        return S_OK;
    }
    // Requests that are neither set nor get, such as support queries, end here.
    ZOLTE_RETURN_HR(E_INVALIDARG);
}

HRESULT SimpleMediaSource::KsMethod(PKSMETHOD, ULONG, LPVOID, ULONG, ULONG*) noexcept {
    // There are no method sets, and no state is touched, so no lock is needed.
    return HRESULT_FROM_WIN32(ERROR_SET_NOT_FOUND);
}

HRESULT SimpleMediaSource::KsEvent(PKSEVENT, ULONG, LPVOID, ULONG, ULONG*) noexcept {
    return HRESULT_FROM_WIN32(ERROR_SET_NOT_FOUND);
}

// ---- Sample allocator ------------------------------------------------------------------------------------

HRESULT SimpleMediaSource::SetDefaultAllocator(DWORD streamId, IUnknown* allocator) noexcept {
    std::lock_guard lock(m_lock);
    ZOLTE_RETURN_IF_FAILED(guard());
    // A null allocator clears the stream's: it then refuses to start until it is given one again.
    ComPtr<IMFVideoSampleAllocator> videoAllocator;
    // An object that is not a video sample allocator fails here, before the stream's current
    // allocator is changed.
    if (allocator)
        ZOLTE_RETURN_IF_FAILED(
            allocator->QueryInterface(__uuidof(IMFVideoSampleAllocator), videoAllocator.putVoid()));
    SimpleMediaStream* stream = streamById(streamId);
    ZOLTE_RETURN_HR_IF_NULL(MF_E_NOT_FOUND, stream);
    ZOLTE_RETURN_HR(stream->SetSampleAllocator(videoAllocator.get()));
}

HRESULT SimpleMediaSource::GetAllocatorUsage(DWORD streamId, DWORD* inputStreamId,
                                             MFSampleAllocatorUsage* usage) noexcept {
    std::lock_guard lock(m_lock);
    ZOLTE_RETURN_IF_FAILED(guard());
    ZOLTE_RETURN_HR_IF(E_POINTER, inputStreamId == nullptr || usage == nullptr);
    // Looked up before either output is written, so an unknown identifier leaves both untouched.
    // On success the input identifier equals the one asked for, as each stream maps to itself.
    SimpleMediaStream* stream = streamById(streamId);
    ZOLTE_RETURN_HR_IF_NULL(MF_E_NOT_FOUND, stream);
    *usage = stream->allocatorUsage();
    *inputStreamId = streamId;
    return S_OK;
}

} // namespace winrt::WindowsSample::implementation
