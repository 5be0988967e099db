#pragma once

// What the Windows Frame Server does with a ZolteMf module, for tests on a machine without one: load the
// module, activate its source from the virtual camera's attributes, hand it a sample allocator, and read
// samples (through the platform's source reader, or by requesting them directly).

#include <cstdint>
#include <mfidl.h>
#include <mfreadwrite.h>
#include <string>
#include <vector>
#include <zolte/com/com_ptr.h>
#include <zolte/frame_file.h>

namespace zolte::mfsim {

// A loaded ZolteMf module and its two exports.
class SourceModule {
public:
    SourceModule() = default;
    ~SourceModule();
    SourceModule(const SourceModule&) = delete;
    SourceModule& operator=(const SourceModule&) = delete;

    // Loads by full path; the module stays loaded until this object goes and the module can unload.
    HRESULT load(const std::wstring& path) noexcept;
    HRESULT getClassObject(const GUID& classId, REFIID riid, void** object) const noexcept;
    HRESULT canUnloadNow() const noexcept;

private:
    using GetClassObjectFn = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    using CanUnloadNowFn = HRESULT(STDAPICALLTYPE*)();
    HMODULE m_module = nullptr;
    GetClassObjectFn m_getClassObject = nullptr;
    CanUnloadNowFn m_canUnloadNow = nullptr;
};

// The two custom attributes the camera control stores on the virtual camera.
HRESULT makeCameraAttributes(const std::wstring& framePath, const FrameKey& key,
                             com::ComPtr<IMFAttributes>& attributes) noexcept;

// Factory -> activate object -> the camera's attributes copied into its store -> ActivateObject.
HRESULT activateSource(const SourceModule& module, const GUID& classId, IMFAttributes* cameraAttributes,
                       com::ComPtr<IMFMediaSource>& source,
                       com::ComPtr<IMFActivate>* activate = nullptr) noexcept;

// Creates a video sample allocator and gives it to stream 0 through IMFSampleAllocatorControl.
HRESULT provideAllocator(IMFMediaSource* source,
                         com::ComPtr<IMFVideoSampleAllocator>* allocator = nullptr) noexcept;

// One sample as delivered: its times and its picture, rows packed (RGB32: width x 4 bytes a row; NV12:
// height rows of luma then height / 2 rows of interleaved chroma, width bytes each).
struct Sample {
    LONGLONG time = 0;
    LONGLONG duration = 0;
    LONG pitch = 0;
    std::vector<std::uint8_t> picture;
};

// Copies the picture of a sample's first buffer (a 2D buffer) in `subtype` at `width` x `height`.
HRESULT copyPicture(IMFSample* sample, const GUID& subtype, std::uint32_t width, std::uint32_t height,
                    Sample& out) noexcept;

// How the reader comes to its stream: as an application does by default (create the reader, pick a
// native type, read), or by selecting the stream itself first.
enum class StreamChoice { ReaderDefault, SelectedByCaller };

// Reads `count` samples of stream 0 in `subtype` through the platform's source reader.
HRESULT readWithSourceReader(IMFMediaSource* source, const GUID& subtype, std::uint32_t width,
                             std::uint32_t height, int count, std::vector<Sample>& samples,
                             StreamChoice choice = StreamChoice::ReaderDefault) noexcept;

} // namespace zolte::mfsim
