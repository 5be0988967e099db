#pragma once

// A UVC host for tests, on the USB/IP test client: imports the camera, negotiates the stream as a
// driver does (probe, commit, alternate setting 1) and reassembles whole frames from isochronous URBs.

#include <cstdint>
#include <optional>
#include <usbip_test/client.h>
#include <vector>

namespace zolte::testing {

class UvcStreamClient {
public:
    UvcStreamClient(std::uint16_t port, std::uint32_t frameSize);

    [[nodiscard]] const usbip_test::ImportReply& imported() const { return m_import; }
    // Probe and commit at 30 frames a second, then alternate setting 1 of the streaming interface.
    void startStreaming();
    // The next whole frame (payload headers stripped); nullopt when the camera stalls or a frame does
    // not come out at the expected size.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> nextFrame();

private:
    usbip_test::SubmitReply controlOut(std::uint8_t requestType, std::uint8_t request, std::uint16_t value,
                                       std::uint16_t index, const std::vector<std::uint8_t>& data = {});

    usbip_test::Connection m_connection;
    usbip_test::ImportReply m_import;
    std::uint32_t m_devid = 0;
    std::uint32_t m_frameSize;
    std::vector<std::uint8_t> m_partial;
};

} // namespace zolte::testing
