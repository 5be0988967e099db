#pragma once

// What the bridge needs from the operating system, one implementation per slice (win/, posix/).

#include "capture_policy.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zolte::os {

// ---- Files ---------------------------------------------------------------------------------------------

// The folder under which the product keeps "Zolte/Diagnostics" (LOCALAPPDATA on Windows); empty when
// it is unknown or unusable.
[[nodiscard]] std::filesystem::path diagnosticsRoot();
// Appends to the file (created when missing), letting other processes read and write it meanwhile.
[[nodiscard]] bool appendToFile(const std::filesystem::path& file, std::string_view bytes);

enum class FolderResult { Ready, NotUtf8, NotPrepared };
// Turns a UTF-8 folder into an absolute path and creates it with its parents. `absoluteUtf8` gets the
// absolute path, `errorCode` the system's code on failure.
[[nodiscard]] FolderResult prepareFolder(std::string_view utf8Folder, std::string& absoluteUtf8,
                                         unsigned long& errorCode);

// ---- Native windows (opaque handles outside Windows) ------------------------------------------------

[[nodiscard]] bool windowVisible(std::uint64_t window);
// Client area size; false when it cannot be read.
[[nodiscard]] bool windowClientSize(std::uint64_t window, int& width, int& height);
// Erases and repaints the window at once.
void repaintWindow(std::uint64_t window);

// ---- Cameras as the system's capture stack describes them ---------------------------------------------

// Capture modes of the camera with that device path (case-insensitive) or, with an empty id, of the
// first camera with exactly that name. Empty when not found or without stream capabilities.
[[nodiscard]] std::vector<CaptureCapability> queryCaptureCapabilities(std::string_view id,
                                                                      std::string_view name);

// The camera-control property of the auto-exposure priority.
class CameraControl {
public:
    virtual ~CameraControl() = default;
    [[nodiscard]] virtual bool read(std::int32_t& value, std::int32_t& flags) = 0;
    [[nodiscard]] virtual bool write(std::int32_t value, std::int32_t flags) = 0;
};
// Null when the camera is not found or offers no camera control.
[[nodiscard]] std::unique_ptr<CameraControl> openCameraControl(std::string_view id, std::string_view name);

} // namespace zolte::os
