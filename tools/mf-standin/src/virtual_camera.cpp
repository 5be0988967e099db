/*
 * Logs the calls a virtual camera receives and, on Start, can act as the system that opens it.
 * Start logs the frame attributes, gives way to a scripted failure, then loads the source module,
 * activates the source from the same attribute store and pulls one sample through the event
 * queues. Start, Stop, Remove and Shutdown log before they consult the script, so a call made to
 * fail still shows. The other interface methods defined here answer E_NOTIMPL.
 */
#include "virtual_camera.h"

#include "recorder.h"

#include <mfapi.h>
#include <zolte/camera_contract.h>
#include <zolte/mfsim/frame_server.h>
#include <zolte/platform/win/system_memory.h>
#include <zolte/winsdk/mf_stream2.h>

using zolte::com::ComPtr;

namespace zolte::standin {
namespace {

// The frame attributes as the camera holds them, for the record.
std::wstring describeFrameAttributes(IMFAttributes* store) {
    std::wstring text = L"path=";
    platform::win::TaskMemory<wchar_t*> path;
    UINT32 length = 0;
    // An absent attribute leaves its label with nothing after it, so a camera with neither one
    // logs "path= key=".
    if (SUCCEEDED(store->GetAllocatedString(FRAME_FILE_PATH_ATTRIBUTE.as<GUID>(), path.put(), &length)))
        text += path.get();
    text += L" key=";
    platform::win::TaskMemory<BYTE*> key;
    UINT32 size = 0;
    if (SUCCEEDED(store->GetAllocatedBlob(FRAME_KEY_ATTRIBUTE.as<GUID>(), key.put(), &size)))
        text += hexBytes(key.get(), size);
    return text;
}

// Start the source's stream and wait for the one sample requested (or any failure).
HRESULT requestOneSample(IMFMediaSource* source) {
    ComPtr<IMFPresentationDescriptor> descriptor;
    if (HRESULT hr = source->CreatePresentationDescriptor(descriptor.put()); FAILED(hr))
        return hr;
    if (HRESULT hr = descriptor->SelectStream(0); FAILED(hr))
        return hr;
    // An empty variant as the start position means "from the current position", which for a new
    // source is its beginning.
    PROPVARIANT start;
    ::PropVariantInit(&start);
    if (HRESULT hr = source->Start(descriptor.get(), &GUID_NULL, &start); FAILED(hr))
        return hr;
    BOOL selected = FALSE;
    ComPtr<IMFStreamDescriptor> streamDescriptor;
    if (HRESULT hr = descriptor->GetStreamDescriptorByIndex(0, &selected, streamDescriptor.put()); FAILED(hr))
        return hr;
    // MENewStream carries the stream.
    for (;;) {
        ComPtr<IMFMediaEvent> event;
        // Without flags GetEvent blocks until an event comes, so the waiting happens on the
        // calling thread.
        if (HRESULT hr = source->GetEvent(0, event.put()); FAILED(hr))
            return hr;
        MediaEventType type = MEUnknown;
        event->GetType(&type);
        if (type != MENewStream)
            continue;
        PROPVARIANT value;
        ::PropVariantInit(&value);
        event->GetValue(&value);
        ComPtr<IMFMediaStream> stream;
        // QueryInterface takes its own reference before PropVariantClear gives up the variant's,
        // so the stream stays usable. If the event brought no value, the variant is still zeroed
        // from PropVariantInit and the result is E_POINTER.
        HRESULT hr = value.punkVal ? value.punkVal->QueryInterface(__uuidof(IMFMediaStream), stream.putVoid())
                                   : E_POINTER;
        ::PropVariantClear(&value);
        if (FAILED(hr))
            return hr;
        if (hr = stream->RequestSample(nullptr); FAILED(hr))
            return hr;
        // The stream has an event queue of its own, apart from the source's; its other events are
        // passed over until the sample comes.
        for (;;) {
            ComPtr<IMFMediaEvent> streamEvent;
            if (hr = stream->GetEvent(0, streamEvent.put()); FAILED(hr))
                return hr;
            streamEvent->GetType(&type);
            if (type == MEMediaSample)
                return S_OK;
        }
    }
}

} // namespace

VirtualCamera::~VirtualCamera() {
    record(L"release");
}

void VirtualCamera::activateSourceOnce() noexcept try {
    const std::wstring modulePath = environment(L"ZOLTE_MF_STANDIN_SOURCE");
    if (modulePath.empty())
        return;
    // Declared before the source, so on leaving the function the source pointer is released first
    // and the module object destroyed after it.
    mfsim::SourceModule module;
    HRESULT hr = module.load(modulePath);
    ComPtr<IMFMediaSource> source;
    if (SUCCEEDED(hr))
        hr = mfsim::activateSource(module, m_sourceClassId, m_store.get(), source);
    record(L"activate " + hresultString(hr));
    if (FAILED(hr))
        return;
    // If this fails no sample is requested and its code goes into the "sample" line; the source is
    // shut down either way.
    hr = mfsim::provideAllocator(source.get());
    if (SUCCEEDED(hr))
        hr = requestOneSample(source.get());
    record(L"sample " + hresultString(hr));
    source->Shutdown();
} catch (...) {
    record(L"activate exception");
}

HRESULT VirtualCamera::AddDeviceSourceInfo(LPCWSTR) noexcept {
    return E_NOTIMPL;
}
HRESULT VirtualCamera::AddProperty(const DEVPROPKEY*, DEVPROPTYPE, const BYTE*, ULONG) noexcept {
    return E_NOTIMPL;
}
HRESULT VirtualCamera::AddRegistryEntry(LPCWSTR, LPCWSTR, DWORD, const BYTE*, ULONG) noexcept {
    return E_NOTIMPL;
}

HRESULT VirtualCamera::Start(IMFAsyncCallback* callback) noexcept try {
    record(L"start " + describeFrameAttributes(m_store.get()) + (callback ? L" callback" : L""));
    // Only a failing code ends the call here. A scripted success such as 0x1 is passed over,
    // whereas Stop, Remove and Shutdown return the scripted value as it is.
    if (const HRESULT hr = scriptedFailure(L"Start"); FAILED(hr))
        return hr;
    // The outcome goes to the log alone: a source that fails to load or to deliver does not change
    // the S_OK below.
    activateSourceOnce();
    return S_OK;
} catch (...) {
    return E_OUTOFMEMORY;
}

HRESULT VirtualCamera::Stop() noexcept {
    record(L"stop");
    return scriptedFailure(L"Stop");
}

HRESULT VirtualCamera::Remove() noexcept {
    record(L"remove");
    return scriptedFailure(L"Remove");
}

HRESULT VirtualCamera::GetMediaSource(IMFMediaSource** source) noexcept {
    if (source)
        *source = nullptr;
    return E_NOTIMPL;
}

HRESULT VirtualCamera::SendCameraProperty(REFGUID, ULONG, ULONG, void*, ULONG, void*, ULONG,
                                          ULONG*) noexcept {
    return E_NOTIMPL;
}

HRESULT VirtualCamera::CreateSyncEvent(REFGUID, ULONG, ULONG, HANDLE, IMFCameraSyncObject** object) noexcept {
    if (object)
        *object = nullptr;
    return E_NOTIMPL;
}

HRESULT VirtualCamera::CreateSyncSemaphore(REFGUID, ULONG, ULONG, HANDLE, LONG,
                                           IMFCameraSyncObject** object) noexcept {
    if (object)
        *object = nullptr;
    return E_NOTIMPL;
}

HRESULT VirtualCamera::Shutdown() noexcept {
    record(L"shutdown");
    return scriptedFailure(L"Shutdown");
}

} // namespace zolte::standin
