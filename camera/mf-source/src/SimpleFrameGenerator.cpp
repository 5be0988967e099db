/*
 * Produces one picture per call for a media stream, in the subtype that Initialize took from the
 * media type. The RGB32 picture comes from a mapped frame file or, failing that, is black; for
 * NV12 it is first built in a conversion buffer and then converted into the caller's memory.
 * Initialize must succeed before CreateFrame, and SetFrameFile must name a file before anything
 * but black can appear. The file is opened at the first read that needs it and stays mapped until
 * the path changes or the object ends.
 */
#include "SimpleFrameGenerator.h"

#include "guid_text.h"

#include <cstdlib>
#include <mfapi.h>
#include <mferror.h>
#include <zolte/com/failure.h>
#include <zolte/com/trace.h>
#include <zolte/mf/frame_pixels.h>

namespace winrt::WindowsSample::implementation {
namespace {
std::uint64_t absolute(LONG value) noexcept {
    // Widened before the sign is dropped, so even the smallest LONG, -2147483648, gives 2147483648
    // instead of overflowing.
    return static_cast<std::uint64_t>(std::llabs(value));
}
} // namespace

SimpleFrameGenerator::~SimpleFrameGenerator() {
    closeView();
}

HRESULT SimpleFrameGenerator::Initialize(IMFMediaType* mediaType) {
    ZOLTE_RETURN_HR_IF_NULL(E_INVALIDARG, mediaType);
    ZOLTE_RETURN_IF_FAILED(mediaType->GetGUID(MF_MT_SUBTYPE, &m_subtype));
    if (m_subtype != MFVideoFormat_RGB32 && m_subtype != MFVideoFormat_NV12)
        ZOLTE_RETURN_HR_MSG(MF_E_UNSUPPORTED_FORMAT, L"Unsupported format: %ls", guidText(m_subtype).c_str());
    UINT32 width = 0;
    UINT32 height = 0;
    // A type without a frame size is not refused: the size held so far stays, 0 x 0 in a new
    // generator.
    if (SUCCEEDED(MFGetAttributeSize(mediaType, MF_MT_FRAME_SIZE, &width, &height))) {
        m_width = width;
        m_height = height;
    }
    return S_OK;
}

HRESULT SimpleFrameGenerator::CreateFrame(BYTE* destination, DWORD length, LONG pitch) {
    if (m_subtype == MFVideoFormat_RGB32) {
        ZOLTE_TRACE(L"RGB32 frames %ls\n", guidText(m_subtype).c_str());
        ZOLTE_RETURN_IF_FAILED(_CreateRGB32Frame(destination, length, pitch, m_width, m_height));
        return S_OK;
    }
    if (m_subtype == MFVideoFormat_NV12) {
        ZOLTE_TRACE(L"NV12 frames %ls \n", guidText(m_subtype).c_str());
        // NV12 has a full-height luma plane and a half-height chroma plane: 1080 lines need 1080 +
        // 540 = 1620 rows, so a pitch of 2048 needs 3317760 bytes.
        const std::uint64_t rows = std::uint64_t{m_height} + m_height / 2;
        ZOLTE_RETURN_HR_IF(E_INVALIDARG, pitch < 0 || static_cast<std::uint64_t>(pitch) < m_width ||
                                             length < static_cast<std::uint64_t>(pitch) * rows);
        const std::uint64_t rgbBytes = std::uint64_t{m_width} * m_height * 4;
        // The byte count is passed on as a DWORD, so a larger one would be cut short by the casts
        // below.
        ZOLTE_RETURN_HR_IF(E_INVALIDARG, rgbBytes > MAXDWORD);
        m_conversionBuffer.resize(static_cast<std::size_t>(rgbBytes));
        const auto rgbStride = static_cast<LONG>(m_width * 4);
        ZOLTE_RETURN_IF_FAILED(_CreateRGB32Frame(m_conversionBuffer.data(), static_cast<DWORD>(rgbBytes),
                                                 rgbStride, m_width, m_height));
        ZOLTE_RETURN_IF_FAILED(RGB32ToNV12Frame(m_conversionBuffer.data(), static_cast<DWORD>(rgbBytes),
                                                rgbStride, m_width, m_height, destination, length, pitch));
        return S_OK;
    }
    // Reached while the subtype is still GUID_NULL, or after Initialize stored a subtype and then
    // refused it.
    ZOLTE_RETURN_HR(MF_E_UNSUPPORTED_FORMAT);
}

HRESULT SimpleFrameGenerator::RGB32ToNV12Frame(const BYTE* source, DWORD sourceLength, LONG sourceStride,
                                               UINT32 width, UINT32 height, BYTE* destination,
                                               DWORD destinationLength, LONG destinationStride) {
    ZOLTE_RETURN_HR_IF(E_UNEXPECTED, std::uint64_t{width} * height * 4 > sourceLength);
    // Least size with packed rows; the stride check further down covers padded ones.
    ZOLTE_RETURN_HR_IF(E_UNEXPECTED, width * 1.5 * height > static_cast<double>(destinationLength));
    ZOLTE_RETURN_HR_IF(E_INVALIDARG, source == nullptr || destination == nullptr);
    // Rows are addressed by their strides: both must cover a row and fit their buffers as well.
    ZOLTE_RETURN_HR_IF(E_UNEXPECTED, sourceStride < 0 || absolute(sourceStride) < std::uint64_t{width} * 4 ||
                                         absolute(sourceStride) * height > sourceLength);
    ZOLTE_RETURN_HR_IF(E_UNEXPECTED, destinationStride < 0 || absolute(destinationStride) < width ||
                                         absolute(destinationStride) * (std::uint64_t{height} + height / 2) >
                                             destinationLength);
    zolte::mf::rgb32ToNv12(source, sourceStride, width, height, destination, destinationStride);
    return S_OK;
}

HRESULT SimpleFrameGenerator::_CreateRGB32Frame(BYTE* destination, DWORD length, LONG stride, UINT32 width,
                                                UINT32 height) {
    ZOLTE_RETURN_HR_IF_NULL(E_INVALIDARG, destination);
    // Only the size of the stride counts here, so bottom-up buffers pass too. For them destination
    // must be the address of the top picture row.
    ZOLTE_RETURN_HR_IF(HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER),
                       absolute(stride) < std::uint64_t{width} * 4 || length < absolute(stride) * height);
    // A missing, stale or unreadable picture is not an error: the stream goes on with black frames
    // and S_OK.
    if (_ReadFrameFile(destination, length, stride, width, height))
        return S_OK;
    zolte::mf::fillOpaqueBlack(destination, stride, width, height);
    return S_OK;
}

bool SimpleFrameGenerator::_ReadFrameFile(BYTE* destination, DWORD length, LONG stride, UINT32 width,
                                          UINT32 height) {
    const std::uint64_t rowBytes = std::uint64_t{width} * 4;
    // The order matters: once the stride covers a row and the buffer covers all strides, rowBytes
    // * height is at most length, so the last product cannot overflow.
    if (!destination || absolute(stride) < rowBytes || length < height * absolute(stride) ||
        rowBytes * height > zolte::kFrameFilePixelCapacity)
        return false;
    if (!m_view.valid() && !openView())
        return false;
    m_snapshot.refresh({static_cast<const std::byte*>(m_view.get()), zolte::kFrameFileSize}, m_frameKey,
                       width, height, [] { return ::GetTickCount64(); });
    // Asked whatever refresh did, with the time read anew, so a kept picture is served only while
    // it still counts as usable.
    if (!m_snapshot.usable(width, height, ::GetTickCount64()))
        return false;
    zolte::mf::copyRows(m_snapshot.pixels(), static_cast<std::size_t>(rowBytes), height, destination, stride);
    return true;
}

void SimpleFrameGenerator::SetFrameFile(const std::wstring& path, const zolte::FrameKey& key) {
    if (path != m_frameFilePath) {
        // The old view must go, because _ReadFrameFile opens a file only when no view is held.
        closeView();
        m_snapshot.forget();
        m_frameFilePath = path;
    }
    if (key != m_frameKey)
        m_snapshot.forget();
    m_frameKey = key;
}

bool SimpleFrameGenerator::openView() noexcept {
    if (m_frameFilePath.empty())
        return false;
    // Sharing read, write and delete lets a writer keep the file open, and lets it be renamed or
    // deleted while mapped here.
    m_file.reset(::CreateFileW(m_frameFilePath.c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (m_file.valid())
        m_mapping.reset(::CreateFileMappingW(m_file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    // Mapping the full kFrameFileSize fails for a shorter file, so reads within that size stay
    // inside the file as it was when mapped.
    if (m_mapping.valid())
        m_view.reset(::MapViewOfFile(m_mapping.get(), FILE_MAP_READ, 0, 0, zolte::kFrameFileSize));
    if (!m_view.valid()) {
        closeView(); // tried again at the next frame
        return false;
    }
    return true;
}

void SimpleFrameGenerator::closeView() noexcept {
    // Released in the reverse order of opening. Handles left by an openView that failed half-way
    // are closed here too.
    m_view.reset();
    m_mapping.reset();
    m_file.reset();
}

} // namespace winrt::WindowsSample::implementation
