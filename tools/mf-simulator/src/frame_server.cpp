/*
 * Plays the host of a media source module: it loads the DLL, takes an activate object from its
 * class factory, fills that with the camera's attributes and activates the source. The source then
 * gets a sample allocator, and a source reader pulls samples from it, which are copied into plain
 * memory. Failures travel as HRESULTs, and the two functions that grow vectors turn exceptions
 * into E_OUTOFMEMORY. A caller should release the objects it got from a SourceModule before that
 * goes, because its destructor asks the module whether it may be unloaded.
 */
#include "zolte/mfsim/frame_server.h"

#include <cstring>
#include <mfapi.h>
#include <zolte/camera_contract.h>
#include <zolte/winsdk/mf_stream2.h>

using zolte::com::ComPtr;

namespace zolte::mfsim {
namespace {

// HRESULT_FROM_WIN32(0) is S_OK, so a failure that left no error code would look like success;
// E_FAIL prevents that.
HRESULT lastError() noexcept {
    const DWORD error = ::GetLastError();
    return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

} // namespace

// As COM does: the module goes only when it says no object of it lives on (the platform's work queues
// may still release one of its objects after the caller is done with them).
SourceModule::~SourceModule() {
    // Compared with S_OK rather than tested with SUCCEEDED, because a module that is still in use
    // answers S_FALSE, which is a success code too. If the export was not found, canUnloadNow
    // gives E_UNEXPECTED and the module stays loaded.
    if (m_module && canUnloadNow() == S_OK)
        ::FreeLibrary(m_module);
}

// Call it once per object, since the handle is simply overwritten. The flag makes Windows look for
// the module's own dependencies in the module's folder, and it needs an absolute path.
HRESULT SourceModule::load(const std::wstring& path) noexcept {
    m_module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!m_module)
        return lastError();
    m_getClassObject = reinterpret_cast<GetClassObjectFn>(::GetProcAddress(m_module, "DllGetClassObject"));
    m_canUnloadNow = reinterpret_cast<CanUnloadNowFn>(::GetProcAddress(m_module, "DllCanUnloadNow"));
    return m_getClassObject && m_canUnloadNow ? S_OK : lastError();
}

// Gives E_UNEXPECTED until load has found the export.
HRESULT SourceModule::getClassObject(const GUID& classId, REFIID riid, void** object) const noexcept {
    return m_getClassObject ? m_getClassObject(classId, riid, object) : E_UNEXPECTED;
}

HRESULT SourceModule::canUnloadNow() const noexcept {
    return m_canUnloadNow ? m_canUnloadNow() : E_UNEXPECTED;
}

// Stores the key as a blob and the path as a string. The 2 is the store's initial size, not a
// limit.
HRESULT makeCameraAttributes(const std::wstring& framePath, const FrameKey& key,
                             ComPtr<IMFAttributes>& attributes) noexcept {
    if (HRESULT hr = ::MFCreateAttributes(attributes.put(), 2); FAILED(hr))
        return hr;
    if (HRESULT hr = attributes->SetBlob(FRAME_KEY_ATTRIBUTE.as<GUID>(), key.data(), key.size()); FAILED(hr))
        return hr;
    return attributes->SetString(FRAME_FILE_PATH_ATTRIBUTE.as<GUID>(), framePath.c_str());
}

// Without camera attributes the count stays 0 and the source is activated from what the activate
// object already holds. Both outputs are meant to be read after success; the activate object is
// handed out as the last step.
HRESULT activateSource(const SourceModule& module, const GUID& classId, IMFAttributes* cameraAttributes,
                       ComPtr<IMFMediaSource>& source, ComPtr<IMFActivate>* activateOut) noexcept {
    ComPtr<IClassFactory> factory;
    if (HRESULT hr = module.getClassObject(classId, __uuidof(IClassFactory), factory.putVoid()); FAILED(hr))
        return hr;
    ComPtr<IMFActivate> activate;
    if (HRESULT hr = factory->CreateInstance(nullptr, __uuidof(IMFActivate), activate.putVoid()); FAILED(hr))
        return hr;
    // Item by item: CopyAllItems would first empty the activate object's own store.
    UINT32 count = 0;
    if (cameraAttributes)
        if (HRESULT hr = cameraAttributes->GetCount(&count); FAILED(hr))
            return hr;
    for (UINT32 i = 0; i < count; ++i) {
        GUID key = GUID_NULL;
        PROPVARIANT value;
        ::PropVariantInit(&value);
        HRESULT hr = cameraAttributes->GetItemByIndex(i, &key, &value);
        if (SUCCEEDED(hr))
            hr = activate->SetItem(key, value);
        ::PropVariantClear(&value);
        // Tested after PropVariantClear, so that the value's memory is freed on the failing path
        // as well.
        if (FAILED(hr))
            return hr;
    }
    if (HRESULT hr = activate->ActivateObject(__uuidof(IMFMediaSource), source.putVoid()); FAILED(hr))
        return hr;
    if (activateOut)
        *activateOut = activate;
    return S_OK;
}

// Fails with the QueryInterface error when the source does not offer IMFSampleAllocatorControl.
// The 0 is the stream's identifier.
HRESULT provideAllocator(IMFMediaSource* source, ComPtr<IMFVideoSampleAllocator>* allocatorOut) noexcept {
    ComPtr<IMFVideoSampleAllocator> allocator;
    if (HRESULT hr = ::MFCreateVideoSampleAllocatorEx(__uuidof(IMFVideoSampleAllocator), allocator.putVoid());
        FAILED(hr))
        return hr;
    ComPtr<IMFSampleAllocatorControl> control;
    if (HRESULT hr = source->QueryInterface(__uuidof(IMFSampleAllocatorControl), control.putVoid());
        FAILED(hr))
        return hr;
    if (HRESULT hr = control->SetDefaultAllocator(0, allocator.get()); FAILED(hr))
        return hr;
    if (allocatorOut)
        *allocatorOut = allocator;
    return S_OK;
}

// Locks the first buffer as a 2D buffer and copies it row by row, dropping the padding between
// rows, so that callers can index the picture by width alone.
HRESULT copyPicture(IMFSample* sample, const GUID& subtype, std::uint32_t width, std::uint32_t height,
                    Sample& out) noexcept try {
    if (HRESULT hr = sample->GetSampleTime(&out.time); FAILED(hr))
        return hr;
    if (HRESULT hr = sample->GetSampleDuration(&out.duration); FAILED(hr))
        return hr;
    ComPtr<IMFMediaBuffer> buffer;
    if (HRESULT hr = sample->GetBufferByIndex(0, buffer.put()); FAILED(hr))
        return hr;
    ComPtr<IMF2DBuffer> buffer2d;
    if (HRESULT hr = buffer.as(buffer2d); FAILED(hr))
        return hr;
    // Lock2D gives the address of the top row and a signed pitch. For a bottom-up picture with
    // pitch -5120, row 2 starts 10240 bytes before scanline0, which is why the copy multiplies in
    // a signed type.
    BYTE* scanline0 = nullptr;
    if (HRESULT hr = buffer2d->Lock2D(&scanline0, &out.pitch); FAILED(hr))
        return hr;
    const bool nv12 = subtype == MFVideoFormat_NV12;
    const std::size_t rowBytes = nv12 ? width : std::size_t{width} * 4;
    // NV12 chroma follows the luma at the same pitch, so it counts as extra rows. At 1280x720 that
    // is 1080 rows of 1280 bytes (1382400 in all), against 720 rows of 5120 bytes (3686400) for
    // RGB32.
    const std::uint32_t rows = nv12 ? height + height / 2 : height;
    out.picture.resize(rowBytes * rows);
    for (std::uint32_t y = 0; y < rows; ++y)
        std::memcpy(out.picture.data() + y * rowBytes, scanline0 + static_cast<std::ptrdiff_t>(y) * out.pitch,
                    rowBytes);
    buffer2d->Unlock2D();
    return S_OK;
} catch (...) {
    return E_OUTOFMEMORY;
}

// Appends to `samples` until it holds `count` in total, so entries already there count too.
// Samples read before a failure stay in the vector.
HRESULT readWithSourceReader(IMFMediaSource* source, const GUID& subtype, std::uint32_t width,
                             std::uint32_t height, int count, std::vector<Sample>& samples,
                             StreamChoice choice) noexcept try {
    ComPtr<IMFSourceReader> reader;
    if (HRESULT hr = ::MFCreateSourceReaderFromMediaSource(source, nullptr, reader.put()); FAILED(hr))
        return hr;
    constexpr DWORD kStream = static_cast<DWORD>(MF_SOURCE_READER_FIRST_VIDEO_STREAM);
    if (choice == StreamChoice::SelectedByCaller)
        if (HRESULT hr = reader->SetStreamSelection(kStream, TRUE); FAILED(hr))
            return hr;
    // Pick the native type of the wanted subtype, as a capture application would.
    for (DWORD index = 0;; ++index) {
        ComPtr<IMFMediaType> type;
        // This call also ends the loop: past the last native type it fails, and the caller gets
        // that error when the source does not offer the subtype.
        if (HRESULT hr = reader->GetNativeMediaType(kStream, index, type.put()); FAILED(hr))
            return hr;
        GUID candidate = GUID_NULL;
        if (SUCCEEDED(type->GetGUID(MF_MT_SUBTYPE, &candidate)) && candidate == subtype) {
            if (HRESULT hr = reader->SetCurrentMediaType(kStream, nullptr, type.get()); FAILED(hr))
                return hr;
            break;
        }
    }
    while (static_cast<int>(samples.size()) < count) {
        DWORD actualStream = 0;
        DWORD flags = 0;
        LONGLONG timestamp = 0;
        ComPtr<IMFSample> sample;
        if (HRESULT hr = reader->ReadSample(kStream, 0, &actualStream, &flags, &timestamp, sample.put());
            FAILED(hr))
            return hr;
        // Must come before the null test below: at the end of the stream no sample arrives, and
        // skipping that round would loop forever.
        if (flags & (MF_SOURCE_READERF_ERROR | MF_SOURCE_READERF_ENDOFSTREAM))
            return E_FAIL;
        if (!sample)
            continue; // a stream tick or format notice
        // Keeps the bytes and not the IMFSample, whose reference is released at the end of the
        // round, so that its buffer can be used again.
        Sample copy;
        if (HRESULT hr = copyPicture(sample.get(), subtype, width, height, copy); FAILED(hr))
            return hr;
        samples.push_back(std::move(copy));
    }
    return S_OK;
} catch (...) {
    return E_OUTOFMEMORY;
}

} // namespace zolte::mfsim
