#pragma once

#include <optional>
#include <string>
#include <zolte/frame_file.h>

namespace zolte::mfcontrol {

// Reads the first 48 bytes of the frame file: the key when the header is the frame hub's (magic, version)
// and the key is not all zero.
[[nodiscard]] std::optional<FrameKey> readFrameFileKey(const std::wstring& path);

// Tries readFrameFileKey up to 100 times, 20 ms apart, for a hub that is still starting.
[[nodiscard]] std::optional<FrameKey> waitForFrameFileKey(const std::wstring& path);

} // namespace zolte::mfcontrol
