/*
 * Gets the frame key from the header of a frame file that another process may still be creating,
 * by polling until a complete, acceptable header can be read.
 */
#include "frame_file_wait.h"

#include <windows.h>

#include "zolte/mf_control.h"

#include <zolte/platform/win/unique_handle.h>

namespace zolte::mfcontrol {

std::optional<FrameKey> readFrameFileKey(const std::wstring& path) {
    // Full sharing lets the hub keep its own handle open meanwhile.
    platform::win::UniqueHandle file(::CreateFileW(path.c_str(), GENERIC_READ,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return std::nullopt;
    FrameFileHeader header{};
    DWORD read = 0;
    // A file shorter than the header counts as not ready yet.
    if (!::ReadFile(file.get(), &header, sizeof header, &read, nullptr) || read != sizeof header)
        return std::nullopt;
    return keptFrameKey(header);
}

std::optional<FrameKey> waitForFrameFileKey(const std::wstring& path) {
    for (int attempt = 0; attempt < kFrameFileAttempts; ++attempt) {
        if (auto key = readFrameFileKey(path))
            return key;
        ::Sleep(kFrameFileRetryMs);
    }
    return std::nullopt;
}

} // namespace zolte::mfcontrol
