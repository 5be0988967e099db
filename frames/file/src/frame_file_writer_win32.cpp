/*
 * Opens and fills the frame file as its single writer, and maps it read-only for readers. Opening
 * runs in a fixed order: secure the file, size it, map it, settle the key, then initialise the
 * image. The handles stay local until every step has succeeded, so a failed open leaves the writer
 * closed. Closing writes a black frame through the view before letting go of it.
 */
#include <windows.h>

#include "zolte/frame_file.h"

#include <aclapi.h>
#include <algorithm>
#include <zolte/platform/secure_random.h>

namespace zolte {
namespace {

// The DACL pointer refers into the descriptor, which must outlive this call. A descriptor without
// a DACL is refused, because setting a null one would give everyone full access.
bool applyProtectedDacl(HANDLE file, PSECURITY_DESCRIPTOR descriptor) {
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    if (!::GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) || !present)
        return false;
    // Also for a file that already existed: its old entries and anything inherited are replaced.
    return ::SetSecurityInfo(file, SE_FILE_OBJECT,
                             DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                             nullptr, dacl, nullptr) == ERROR_SUCCESS;
}

} // namespace

FrameFileWriter::~FrameFileWriter() {
    close();
}

FrameFileOpenStatus FrameFileWriter::open(int orientation) {
    SecurityDescriptorPtr descriptor = BuildFrameFileDacl();
    if (!descriptor.valid())
        return FrameFileOpenStatus::NoDescriptor;
    const auto& info = orientationInfo(orientation);
    return openWith(std::move(descriptor), FrameFilePath(orientation), info.width, info.height);
}

FrameFileOpenStatus FrameFileWriter::openAt(const std::wstring& path, std::uint32_t width,
                                            std::uint32_t height) {
    SecurityDescriptorPtr descriptor = BuildFrameFileDacl();
    if (!descriptor.valid())
        return FrameFileOpenStatus::NoDescriptor;
    return openWith(std::move(descriptor), path, width, height);
}

FrameFileOpenStatus FrameFileWriter::openWith(SecurityDescriptorPtr descriptor, const std::wstring& path,
                                              std::uint32_t width, std::uint32_t height) {
    // The earlier file has to go first: its handle does not share writing, so opening the same
    // path again would fail against this very object.
    close();
    if (path.empty())
        return FrameFileOpenStatus::NoPath;

    // These attributes count only when CreateFileW creates the file. OPEN_ALWAYS may find an
    // existing one, which is why the DACL is applied again below; WRITE_DAC in the access mask is
    // what permits that.
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.get(), FALSE};
    platform::win::UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | WRITE_DAC,
                                                   FILE_SHARE_READ | FILE_SHARE_DELETE, &attributes,
                                                   OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return FrameFileOpenStatus::OpenFailed;
    if (!applyProtectedDacl(file.get(), descriptor.get()))
        return FrameFileOpenStatus::DaclFailed;
    descriptor.reset();

    // An existing file of another length is cut or extended here, before the mapping exists, as
    // Windows refuses to shorten a file while a section of it is mapped.
    LARGE_INTEGER size{};
    size.QuadPart = static_cast<LONGLONG>(kFrameFileSize);
    ::SetFilePointerEx(file.get(), size, nullptr, FILE_BEGIN);
    ::SetEndOfFile(file.get());

    // The high half of the size is passed as 0, so kFrameFileSize has to fit in 32 bits.
    platform::win::UniqueHandle mapping(::CreateFileMappingW(file.get(), nullptr, PAGE_READWRITE, 0,
                                                             static_cast<DWORD>(kFrameFileSize), nullptr));
    if (!mapping.valid())
        return FrameFileOpenStatus::MappingFailed;
    platform::win::MappedView view(::MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, kFrameFileSize));
    if (!view.valid())
        return FrameFileOpenStatus::ViewFailed;

    // The old header must be read before initialise() zeroes it. Keeping its key lets readers that
    // already hold that key go on after a restart; a new file reads as zeros, has no magic and
    // gets a random key.
    FrameFileImage image({static_cast<std::byte*>(view.get()), kFrameFileSize});
    if (auto kept = keptFrameKey(image.header()))
        m_key = *kept;
    else if (!platform::secureRandomBytes(std::as_writable_bytes(std::span(m_key))))
        return FrameFileOpenStatus::KeyFailed;
    image.initialise(width, height, m_key);

    // isOpen() looks at the view alone, so from the last of these moves on the writer counts as
    // open.
    m_file = std::move(file);
    m_mapping = std::move(mapping);
    m_view = std::move(view);
    return FrameFileOpenStatus::Opened;
}

// Without an open file the frame is dropped silently.
void FrameFileWriter::writeFrame(std::span<const std::byte> pixels, std::uint64_t tick) noexcept {
    if (isOpen())
        image().writeFrame(pixels, tick);
}

// Calling this twice is harmless: the second call finds no view, writes nothing and resets empty
// handles.
void FrameFileWriter::close() noexcept {
    if (isOpen())
        image().writeClosingBlack();
    release();
}

// Let go in the reverse order of opening: the view, the mapping, then the file.
void FrameFileWriter::release() noexcept {
    m_view.reset();
    m_mapping.reset();
    m_file.reset();
}

FrameFileMapping::FrameFileMapping(platform::win::UniqueHandle file, platform::win::UniqueHandle mapping,
                                   platform::win::MappedView view, std::size_t size)
    : m_file(std::move(file))
    , m_mapping(std::move(mapping))
    , m_view(std::move(view))
    , m_size(size) {}

// Sharing must include writing, since the writer already holds the file with write access and the
// open would fail otherwise.
std::unique_ptr<FrameFileMapping> FrameFileMapping::open(const std::wstring& path) {
    platform::win::UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return nullptr;
    // An empty file is refused here because Windows cannot map a file of length 0.
    LARGE_INTEGER fileSize{};
    if (!::GetFileSizeEx(file.get(), &fileSize) || fileSize.QuadPart <= 0)
        return nullptr;
    // A file shorter than kFrameFileSize is mapped at its own length, so readers must check the
    // span's size before using it; a longer one is mapped only up to the limit.
    const auto size = static_cast<std::size_t>(std::min<LONGLONG>(fileSize.QuadPart, kFrameFileSize));
    platform::win::UniqueHandle mapping(
        ::CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, static_cast<DWORD>(size), nullptr));
    if (!mapping.valid())
        return nullptr;
    platform::win::MappedView view(::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, size));
    if (!view.valid())
        return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<FrameFileMapping>(
        new FrameFileMapping(std::move(file), std::move(mapping), std::move(view), size));
}

} // namespace zolte
