#pragma once

// Windows half of the frame file: its path, its security descriptor, the writer's open/close and a
// reader's read-only mapping.

#include <windows.h>

#include <memory>
#include <string>
#include <zolte/frame_file.h>
#include <zolte/platform/win/mapped_view.h>
#include <zolte/platform/win/system_memory.h>
#include <zolte/platform/win/unique_handle.h>

namespace zolte {

// LOCALAPPDATA + "\ZolteSystemCamera\<keyword>.frame", creating the folder (a failure shows later, at the
// open); empty when LOCALAPPDATA is missing, empty or too long.
[[nodiscard]] std::wstring FrameFilePath(int orientation);

using SecurityDescriptorPtr = platform::win::LocalMemory<PSECURITY_DESCRIPTOR>;

// The frame file's self-relative security descriptor, or null when the writer's own user is unknown.
[[nodiscard]] SecurityDescriptorPtr BuildFrameFileDacl();
// The current process user's SID as text; empty when the token cannot be read.
[[nodiscard]] std::wstring currentUserSidString();
// The Frame Server service account's SID as text; empty when the account cannot be looked up.
[[nodiscard]] std::wstring frameServerSidString();

// What stopped a writer's open, in the order the steps run.
enum class FrameFileOpenStatus {
    Opened,
    NoDescriptor,
    NoPath,
    OpenFailed,
    DaclFailed,
    MappingFailed,
    ViewFailed,
    KeyFailed,
};

// The frame hub's side of one frame file: opened without write sharing, so one writer per file.
class FrameFileWriter {
public:
    FrameFileWriter() = default;
    ~FrameFileWriter();
    FrameFileWriter(const FrameFileWriter&) = delete;
    FrameFileWriter& operator=(const FrameFileWriter&) = delete;

    // Secures, sizes, maps and initialises the orientation's file, keeping a valid key.
    [[nodiscard]] FrameFileOpenStatus open(int orientation);
    // Same at an explicit path (tests).
    [[nodiscard]] FrameFileOpenStatus openAt(const std::wstring& path, std::uint32_t width,
                                             std::uint32_t height);
    void writeFrame(std::span<const std::byte> pixels, std::uint64_t tick) noexcept;
    // Writes the closing black frame and lets go of the file (also done by the destructor).
    void close() noexcept;

    [[nodiscard]] bool isOpen() const noexcept { return m_view.valid(); }
    [[nodiscard]] const FrameKey& key() const noexcept { return m_key; }

private:
    FrameFileOpenStatus openWith(SecurityDescriptorPtr descriptor, const std::wstring& path,
                                 std::uint32_t width, std::uint32_t height);
    void release() noexcept;
    [[nodiscard]] FrameFileImage image() const noexcept {
        return FrameFileImage({static_cast<std::byte*>(m_view.get()), kFrameFileSize});
    }

    platform::win::UniqueHandle m_file;
    platform::win::UniqueHandle m_mapping;
    platform::win::MappedView m_view;
    FrameKey m_key{};
};

// A reader's read-only mapping of an existing frame file (at most kFrameFileSize bytes).
class FrameFileMapping {
public:
    // Null when the file is missing, unreadable or empty.
    static std::unique_ptr<FrameFileMapping> open(const std::wstring& path);
    FrameFileMapping(const FrameFileMapping&) = delete;
    FrameFileMapping& operator=(const FrameFileMapping&) = delete;

    [[nodiscard]] std::span<const std::byte> bytes() const noexcept {
        return {static_cast<const std::byte*>(m_view.get()), m_size};
    }

private:
    FrameFileMapping(platform::win::UniqueHandle file, platform::win::UniqueHandle mapping,
                     platform::win::MappedView view, std::size_t size);

    platform::win::UniqueHandle m_file;
    platform::win::UniqueHandle m_mapping;
    platform::win::MappedView m_view;
    std::size_t m_size;
};

} // namespace zolte
