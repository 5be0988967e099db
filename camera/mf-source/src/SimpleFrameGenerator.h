#pragma once

#include <cstdint>
#include <mfobjects.h>
#include <string>
#include <vector>
#include <zolte/frame_file_snapshot.h>
#include <zolte/platform/win/mapped_view.h>
#include <zolte/platform/win/unique_handle.h>

namespace winrt::WindowsSample::implementation {

// Fills each sample buffer of the stream from the frame file: the newest fresh picture of the build's
// size as RGB32 or NV12, opaque black otherwise. Used only under its stream's lock.
class SimpleFrameGenerator {
public:
    SimpleFrameGenerator() = default;
    ~SimpleFrameGenerator();
    SimpleFrameGenerator(const SimpleFrameGenerator&) = delete;
    SimpleFrameGenerator& operator=(const SimpleFrameGenerator&) = delete;

    HRESULT Initialize(IMFMediaType* mediaType);
    HRESULT CreateFrame(BYTE* destination, DWORD length, LONG pitch);
    HRESULT RGB32ToNV12Frame(const BYTE* source, DWORD sourceLength, LONG sourceStride, UINT32 width,
                             UINT32 height, BYTE* destination, DWORD destinationLength,
                             LONG destinationStride);

    // The stream hands over its frame file before every frame: another path closes the file (reopened at
    // the next read); another key drops the kept frame.
    void SetFrameFile(const std::wstring& path, const zolte::FrameKey& key);

    [[nodiscard]] const GUID& subtype() const noexcept { return m_subtype; }

private:
    HRESULT _CreateRGB32Frame(BYTE* destination, DWORD length, LONG stride, UINT32 width, UINT32 height);
    bool _ReadFrameFile(BYTE* destination, DWORD length, LONG stride, UINT32 width, UINT32 height);
    bool openView() noexcept;
    void closeView() noexcept;

    zolte::platform::win::UniqueHandle m_file;
    std::wstring m_frameFilePath;
    zolte::FrameKey m_frameKey{};
    zolte::platform::win::UniqueHandle m_mapping;
    zolte::platform::win::MappedView m_view;
    zolte::FrameFileSnapshot m_snapshot; // back and front buffers, kept tick and size
    std::vector<BYTE> m_conversionBuffer;
    UINT32 m_width = 0;
    UINT32 m_height = 0;
    GUID m_subtype = GUID_NULL;
};

} // namespace winrt::WindowsSample::implementation
