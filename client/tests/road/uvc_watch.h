#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace usbip_test {
class Connection;
struct CameraInfo;
} // namespace usbip_test

// What a USB/IP host sees of the client's emulated webcam (ZolteUvcPoc on 127.0.0.1:3247): imported,
// enumerated, committed and streaming YUY2 frames.
class UvcWatch {
public:
    UvcWatch();
    ~UvcWatch();
    UvcWatch(const UvcWatch&) = delete;
    UvcWatch& operator=(const UvcWatch&) = delete;

    // Imports the camera once the client serves it; false when it never did.
    [[nodiscard]] bool attach(int timeoutMs);
    // The newest whole frame of a short run (the first of a run may have begun before and is skipped).
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> frame();
    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;

    // The AI picture: the peer frames its answer in magenta, with the camera picture inside.
    [[nodiscard]] bool showsTheAiPicture(const std::vector<std::uint8_t>& frame) const;
    [[nodiscard]] bool isBlack(const std::vector<std::uint8_t>& frame) const;

private:
    std::unique_ptr<usbip_test::Connection> m_connection;
    std::unique_ptr<usbip_test::CameraInfo> m_camera;
};
