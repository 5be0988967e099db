#pragma once

// A UVC host on top of the test client: enumerates a camera, negotiates the stream and reassembles
// the frames of isochronous IN transfers, with its own descriptor parser.

#include "usbip_test/client.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace usbip_test {

struct Descriptor {
    std::uint8_t type = 0;
    std::uint8_t subtype = 0; // third byte of class-specific descriptors
    std::vector<std::uint8_t> bytes;
};

// Splits a configuration descriptor set into its descriptors; throws on a length that does not fit.
std::vector<Descriptor> split_descriptors(const std::vector<std::uint8_t>& configuration);

struct CameraInfo {
    std::vector<std::uint8_t> device_descriptor;
    std::vector<std::uint8_t> configuration;
    std::vector<std::uint8_t> qualifier;
    std::vector<std::uint8_t> bos;
    std::map<std::uint8_t, std::u16string> strings; // by index, from the descriptors' string fields
    std::uint8_t control_interface = 0;
    std::uint8_t streaming_interface = 0;
    std::uint8_t status_endpoint = 0;
    std::uint8_t video_endpoint = 0;
    std::uint32_t video_packet_bytes = 0; // wMaxPacketSize with its extra transactions
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint32_t frame_size = 0;
    std::uint32_t default_interval = 0;
};

// GET_DESCRIPTOR for device, configuration, strings, qualifier and BOS, then SET_CONFIGURATION.
CameraInfo enumerate_camera(Connection& c);

// PROBE GET_CUR, SET_CUR with the camera's format, GET_CUR, then COMMIT; returns the committed 48 bytes.
std::vector<std::uint8_t> probe_and_commit(Connection& c, const CameraInfo& camera);

void set_interface(Connection& c, std::uint8_t interface, std::uint8_t alternate_setting);

struct StreamedFrame {
    std::vector<std::uint8_t> bytes;
    bool fid = false;
    std::chrono::steady_clock::time_point first_packet; // arrival of the URB with its first bytes
    std::chrono::steady_clock::time_point last_packet;  // arrival of the URB with the end-of-frame bit
    std::size_t packets = 0;
    bool header_ok = true; // every header 02 8x, EOF only on the last packet, one fid throughout
};

struct StreamResult {
    std::chrono::steady_clock::time_point started; // just before the first URB went out
    std::vector<StreamedFrame> frames;
    std::size_t urbs = 0;
    std::size_t empty_urbs = 0;
    std::size_t stalled_urbs = 0;
};

// An isochronous IN URB of `packets` packets for the camera's video endpoint, each packet as large as
// the endpoint's wMaxPacketSize with its extra transactions, laid out back to back.
Submit video_urb(const CameraInfo& camera, std::size_t packets);

// Keeps `depth` isochronous IN URBs of `packets` packets in flight until `frames` whole frames came.
// With `bus_paced`, a URB is resubmitted no sooner than the bus time its packets take at high speed
// (125 us each), as a host on a real bus would; otherwise at once.
StreamResult stream_frames(Connection& c, const CameraInfo& camera, std::size_t frames,
                           std::size_t packets = 8, std::size_t depth = 4, bool bus_paced = false);

} // namespace usbip_test
