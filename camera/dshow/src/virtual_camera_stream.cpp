/*
 * Negotiates the format of the capture pin and answers its stream-configuration and property-set
 * interfaces. The sizes on offer are decided in the constructor, and with the current type m_mt
 * they determine what is listed. Enumeration by position and GetStreamCaps share TypeAtPosition,
 * so both show the same order. Types proposed through SetFormat or SetMediaType pass the same
 * CheckMediaType test, and the lock guards m_mt while the interface methods read or replace it.
 */
#include "src/virtual_camera_stream.h"

#include "src/camera_identity.h"
#include "src/media_type_fields.h"

#include <cstring>
#include <uuids.h>

namespace zolte::dshow {
namespace {

static_assert(sizeof(VIDEOINFOHEADER) == kVideoInfoHeaderSize);
// GetStreamCaps copies this structure out as raw bytes, so a change of packing has to stop the
// build.
static_assert(sizeof(VIDEO_STREAM_CONFIG_CAPS) == 128);

constexpr unsigned kFrameSizeWaitMs = 100;
// Kept unsigned because 0x80070492 does not fit a signed 32-bit HRESULT; the return statements
// cast it.
constexpr DWORD kPropertyNotSupported = 0x80070492; // HRESULT_FROM_WIN32(ERROR_NOT_FOUND)

bool isPinCategory(REFGUID set, DWORD id) {
    return set == AMPROPSETID_Pin && id == AMPROPERTY_PIN_CATEGORY;
}

void fillCaps(const VideoTypeFields& type, VIDEO_STREAM_CONFIG_CAPS& caps) {
    const StreamCapsFigures figures = DescribeStreamCaps(type);
    // Zeroing first gives the granularity and stretch fields, which are not set below, a defined
    // value of 0.
    caps = VIDEO_STREAM_CONFIG_CAPS{};
    caps.guid = FORMAT_VideoInfo;
    caps.VideoStandard = 0;
    const SIZE size{figures.width, figures.height};
    caps.InputSize = caps.MinCroppingSize = caps.MaxCroppingSize = size;
    // A type has one fixed size, so the minimum and maximum coincide; only the frame interval is a
    // range.
    caps.MinOutputSize = caps.MaxOutputSize = size;
    caps.MinFrameInterval = kFrameInterval;
    caps.MaxFrameInterval = kMaxFrameInterval;
    caps.MinBitsPerSecond = figures.minBitsPerSecond;
    caps.MaxBitsPerSecond = figures.maxBitsPerSecond;
}

} // namespace

VirtualCameraStream::VirtualCameraStream(HRESULT* phr, CSource* filter)
    : CSourceStream(nullptr, phr, filter, kPinName) {
    // The sizes must be known before type 0 is built from them. No method here assigns m_sizes
    // again, which is why the range checks can read it without the lock.
    m_sizes = DecideOfferedSizes(m_region.WaitForFrameSize(kFrameSizeWaitMs));
    const HRESULT hr = BuildMediaType(&m_mt, 0, m_sizes);
    // An earlier failure (joining the filter's pin list) must not be overwritten by this success.
    if (phr && SUCCEEDED(*phr))
        *phr = hr;
}

VirtualCameraStream::~VirtualCameraStream() {
    m_region.Close();
}

HRESULT STDMETHODCALLTYPE VirtualCameraStream::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // The casts pick the matching base subobject; the class has several COM bases, and each has
    // its own vtable pointer.
    if (riid == IID_IAMStreamConfig)
        return GetInterface(static_cast<IAMStreamConfig*>(this), ppv);
    if (riid == IID_IKsPropertySet)
        return GetInterface(static_cast<IKsPropertySet*>(this), ppv);
    return CSourceStream::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT VirtualCameraStream::GetMediaType(CMediaType* type) {
    if (!type)
        return E_POINTER;
    CAutoLock lock(m_lock);
    return type->Set(m_mt);
}

HRESULT VirtualCameraStream::TypeAtPosition(int position, CMediaType* type) {
    // The current type is listed first and the type it displaces takes over its usual place. With
    // one size and RGB32 current at index 2, position 2 yields index 0, which is NV12.
    const int index = TypeIndexAtPosition(position, CurrentTypeIndex(FieldsOf(m_mt), m_sizes));
    return index == kListCurrentType ? type->Set(m_mt) : BuildMediaType(type, index, m_sizes);
}

HRESULT VirtualCameraStream::GetMediaType(int position, CMediaType* type) {
    if (!type)
        return E_POINTER;
    if (position < 0)
        return E_INVALIDARG;
    // This is a success code, so a caller that tests only for failure would go on to use a type
    // that was not filled in.
    if (position >= VideoTypeCount(m_sizes))
        return VFW_S_NO_MORE_ITEMS;
    CAutoLock lock(m_lock);
    return TypeAtPosition(position, type);
}

HRESULT VirtualCameraStream::CheckMediaType(const CMediaType* type) {
    if (!type)
        return E_INVALIDARG;
    // The answer depends on m_sizes and not on m_mt, so SetFormat can ask before it takes the
    // lock.
    return IsAcceptableVideoType(FieldsOf(*type), m_sizes) ? S_OK : E_INVALIDARG;
}

HRESULT VirtualCameraStream::SetMediaType(const CMediaType* type) {
    const HRESULT hr = CheckMediaType(type);
    if (FAILED(hr))
        return hr;
    return CSourceStream::SetMediaType(type);
}

HRESULT VirtualCameraStream::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) {
    if (!allocator || !request)
        return E_POINTER;
    // FillBuffer fails on a sample smaller than biSizeImage, so the buffers are sized from the
    // same field.
    const long size = static_cast<long>(FieldsOf(m_mt).biSizeImage);
    request->cBuffers = 2;
    request->cbBuffer = size;
    if (request->cbAlign <= 0)
        request->cbAlign = 1;
    ALLOCATOR_PROPERTIES actual{};
    const HRESULT hr = allocator->SetProperties(request, &actual);
    if (FAILED(hr))
        return hr;
    // SetProperties may succeed and still grant less than was requested, so the actual figures
    // decide.
    return actual.cBuffers < 2 || actual.cbBuffer < size ? E_FAIL : S_OK;
}

HRESULT STDMETHODCALLTYPE VirtualCameraStream::SetFormat(AM_MEDIA_TYPE* type) {
    if (!type)
        return E_POINTER;
    // The check runs on a private copy outside the lock, and m_mt stays as it was unless the copy
    // passes.
    CMediaType copy;
    HRESULT hr = copy.Set(*type);
    if (FAILED(hr))
        return hr;
    hr = CheckMediaType(&copy);
    if (FAILED(hr))
        return hr;
    CAutoLock lock(m_lock);
    // The pin never reconnects by itself: a new format needs a new connection.
    if (IsConnected())
        return VFW_E_ALREADY_CONNECTED;
    return m_mt.Set(copy);
}

HRESULT STDMETHODCALLTYPE VirtualCameraStream::GetFormat(AM_MEDIA_TYPE** type) {
    if (!type)
        return E_POINTER;
    CAutoLock lock(m_lock);
    *type = CreateMediaType(&m_mt);
    return *type ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE VirtualCameraStream::GetNumberOfCapabilities(int* count, int* size) {
    if (!count || !size)
        return E_POINTER;
    *count = VideoTypeCount(m_sizes);
    *size = sizeof(VIDEO_STREAM_CONFIG_CAPS);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VirtualCameraStream::GetStreamCaps(int index, AM_MEDIA_TYPE** type, BYTE* caps) {
    if (!type || !caps)
        return E_POINTER;
    if (index < 0 || index >= VideoTypeCount(m_sizes))
        return E_INVALIDARG;
    CAutoLock lock(m_lock);
    CMediaType built;
    const HRESULT hr = TypeAtPosition(index, &built);
    if (FAILED(hr))
        return hr;
    AM_MEDIA_TYPE* copy = CreateMediaType(&built);
    if (!copy)
        return E_OUTOFMEMORY;
    VIDEO_STREAM_CONFIG_CAPS figures;
    fillCaps(FieldsOf(built), figures);
    // The caller's pointer is plain bytes with no promised alignment, hence a copy instead of
    // writing through a cast pointer.
    std::memcpy(caps, &figures, sizeof figures);
    *type = copy;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VirtualCameraStream::Set(REFGUID, DWORD, LPVOID, DWORD, LPVOID, DWORD) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE VirtualCameraStream::Get(REFGUID set, DWORD id, LPVOID, DWORD, LPVOID data,
                                                   DWORD dataSize, DWORD* returned) {
    if (!isPinCategory(set, id))
        return static_cast<HRESULT>(kPropertyNotSupported);
    // The size is reported before the buffer is looked at. A null buffer with a count pointer is
    // therefore a size query that succeeds, and a short buffer fails but still tells the caller
    // how much is needed.
    if (returned)
        *returned = sizeof(GUID);
    if (!data)
        return returned ? S_OK : E_POINTER;
    if (dataSize < sizeof(GUID))
        return E_UNEXPECTED;
    *static_cast<GUID*>(data) = PIN_CATEGORY_CAPTURE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE VirtualCameraStream::QuerySupported(REFGUID set, DWORD id, DWORD* support) {
    if (!support)
        return E_POINTER;
    if (isPinCategory(set, id)) {
        *support = KSPROPERTY_SUPPORT_GET;
        return S_OK;
    }
    *support = 0;
    return static_cast<HRESULT>(kPropertyNotSupported);
}

} // namespace zolte::dshow
