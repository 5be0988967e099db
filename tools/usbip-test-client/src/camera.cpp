/*
 * Plays the host side of a UVC camera over an imported connection. enumerate_camera comes first,
 * because the CameraInfo it fills supplies the interface numbers, endpoints and sizes the other
 * functions use. probe_and_commit then settles the mode, set_interface selects the streaming
 * setting, and stream_frames rebuilds frames from isochronous packets. A stalled control request
 * throws, while a stalled video URB is only counted.
 */
#include "usbip_test/camera.h"

#include <deque>
#include <stdexcept>
#include <thread>

namespace usbip_test {

namespace {

// The caller must make sure that two bytes are there: 0x34, 0x12 gives 0x1234.
std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t le32(const std::uint8_t* p) {
    // Each byte is widened before shifting; as an int, a top byte of 0x80 or more would be shifted
    // into the sign bit.
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

// length is an upper limit, and the reply may be shorter. Type 3 with index 2 goes out as wValue
// 0x0302, and language matters for strings only.
std::vector<std::uint8_t> get_descriptor(Connection& c, std::uint8_t type, std::uint8_t index,
                                         std::uint16_t length, std::uint16_t language = 0) {
    const auto reply =
        c.control({0x80, 6, static_cast<std::uint16_t>((type << 8) | index), language, length});
    if (reply.status != 0)
        throw std::runtime_error("GET_DESCRIPTOR " + std::to_string(type) + "/" + std::to_string(index) +
                                 " stalled");
    return reply.data;
}

std::u16string string_of(Connection& c, std::uint8_t index) {
    // 255 is the most a one-byte length field can state, so one request fetches the whole string.
    // 0x0409 is US English.
    const auto d = get_descriptor(c, 3, index, 255, 0x0409);
    if (d.size() < 2 || d[1] != 3 || d[0] != d.size())
        throw std::runtime_error("bad string descriptor " + std::to_string(index));
    std::u16string text;
    // Starts after the length and type bytes; a trailing odd byte is left out.
    for (std::size_t i = 2; i + 1 < d.size(); i += 2)
        text.push_back(static_cast<char16_t>(le16(&d[i])));
    return text;
}

// Bit 7 of the request gives the direction, so 0x81 is sent with request type 0xA1 and 0x01 with
// 0x21. The selector belongs in the high byte of wValue.
std::vector<std::uint8_t> class_request(Connection& c, std::uint8_t request, std::uint8_t selector,
                                        std::uint8_t interface, std::uint16_t length,
                                        const std::vector<std::uint8_t>& out = {}) {
    const bool in = (request & 0x80) != 0;
    const auto reply = c.control({static_cast<std::uint8_t>(in ? 0xA1 : 0x21), request,
                                  static_cast<std::uint16_t>(selector << 8), interface, length},
                                 out);
    if (reply.status != 0)
        throw std::runtime_error("class request " + std::to_string(request) + " stalled");
    return reply.data;
}

} // namespace

std::vector<Descriptor> split_descriptors(const std::vector<std::uint8_t>& configuration) {
    std::vector<Descriptor> all;
    std::size_t at = 0;
    while (at < configuration.size()) {
        const std::size_t length = configuration[at];
        // A length of at least 2 guarantees a type byte and also progress: a length of 0 would
        // keep the loop at the same place for good.
        if (length < 2 || at + length > configuration.size())
            throw std::runtime_error("descriptor length " + std::to_string(length) + " at " +
                                     std::to_string(at));
        Descriptor d;
        d.type = configuration[at + 1];
        // Standard descriptors get their third byte here as well, so subtype means something only
        // once type is known to be class-specific.
        d.subtype = length > 2 ? configuration[at + 2] : 0;
        d.bytes.assign(configuration.begin() + static_cast<std::ptrdiff_t>(at),
                       configuration.begin() + static_cast<std::ptrdiff_t>(at + length));
        all.push_back(std::move(d));
        at += length;
    }
    return all;
}

CameraInfo enumerate_camera(Connection& c) {
    CameraInfo cam;
    cam.device_descriptor = get_descriptor(c, 1, 0, 18);
    // The 9-byte header is read first for the total length at offset 2, which then sizes the full
    // request. The BOS below is read the same way.
    const auto head = get_descriptor(c, 2, 0, 9);
    cam.configuration = get_descriptor(c, 2, 0, le16(&head[2]));
    cam.qualifier = get_descriptor(c, 6, 0, 10);
    const auto bos_head = get_descriptor(c, 15, 0, 5);
    cam.bos = get_descriptor(c, 15, 0, le16(&bos_head[2]));
    const auto languages = get_descriptor(c, 3, 0, 255);
    // Two header bytes and at least one 2-byte language id.
    if (languages.size() < 4)
        throw std::runtime_error("no language table");

    // Indices of the manufacturer, product, serial number and configuration strings; the loop adds
    // those of the interfaces.
    std::vector<std::uint8_t> indices{cam.device_descriptor[14], cam.device_descriptor[15],
                                      cam.device_descriptor[16], cam.configuration[6]};
    // Endpoint and class-specific descriptors do not name their interface; they belong to the last
    // interface descriptor before them, which these variables remember.
    std::uint8_t current_interface = 0xFF;
    std::uint8_t current_class = 0;
    std::uint8_t current_subclass = 0;
    for (const auto& d : split_descriptors(cam.configuration)) {
        if (d.type == 11) { // interface association
            indices.push_back(d.bytes[7]);
        } else if (d.type == 4) {
            current_interface = d.bytes[2];
            current_class = d.bytes[5];
            current_subclass = d.bytes[6];
            indices.push_back(d.bytes[8]);
            if (current_class == 0x0E && current_subclass == 1)
                cam.control_interface = current_interface;
            if (current_class == 0x0E && current_subclass == 2)
                cam.streaming_interface = current_interface;
        } else if (d.type == 5 && current_class == 0x0E) {
            const std::uint16_t w = le16(&d.bytes[4]);
            if (current_subclass == 1) {
                cam.status_endpoint = d.bytes[2];
            } else {
                cam.video_endpoint = d.bytes[2];
                // Bits 0 to 10 are the packet size and bits 11 and 12 the extra transactions per
                // microframe: 0x1400 gives 1024 * (2 + 1) = 3072 bytes.
                cam.video_packet_bytes = (w & 0x7FFu) * (((w >> 11) & 3u) + 1);
            }
        } else if (d.type == 0x24 && current_subclass == 2 && d.subtype == 0x05) { // uncompressed frame
            cam.width = le16(&d.bytes[5]);
            cam.height = le16(&d.bytes[7]);
            cam.frame_size = le32(&d.bytes[17]);
            // The interval is in units of 100 ns, so 333333 is about 30 frames a second. If there
            // are several frame descriptors, the last one wins.
            cam.default_interval = le32(&d.bytes[21]);
        }
    }
    for (const std::uint8_t index : indices) {
        // Index 0 means no string, and a shared index is fetched once.
        if (index != 0 && !cam.strings.contains(index))
            cam.strings[index] = string_of(c, index);
    }
    const auto reply = c.control({0x00, 9, cam.configuration[5], 0, 0});
    if (reply.status != 0)
        throw std::runtime_error("SET_CONFIGURATION stalled");
    return cam;
}

std::vector<std::uint8_t> probe_and_commit(Connection& c, const CameraInfo& camera) {
    constexpr std::uint8_t SET_CUR = 0x01, GET_CUR = 0x81;
    // Starts from the camera's own values, so the fields not set below go back as they came.
    auto probe = class_request(c, GET_CUR, 1, camera.streaming_interface, 48);
    if (probe.size() != 48)
        throw std::runtime_error("probe is " + std::to_string(probe.size()) + " bytes");
    // format 1, frame 1, the default interval, as a host asks for the camera's own mode
    probe[0] = 1;
    // The first two bytes are a little-endian hint field; bit 0 asks the camera to keep the frame
    // interval.
    probe[1] = 0;
    probe[2] = 1;
    probe[3] = 1;
    // Low byte first: 333333 is 0x00051615 and is stored as 15 16 05 00.
    for (int i = 0; i < 4; ++i)
        probe[4 + i] = static_cast<std::uint8_t>(camera.default_interval >> (8 * i));
    class_request(c, SET_CUR, 1, camera.streaming_interface, 48, probe);
    // The camera may have changed the proposal, so its answer is what gets committed, not the
    // bytes sent.
    const auto agreed = class_request(c, GET_CUR, 1, camera.streaming_interface, 48);
    class_request(c, SET_CUR, 2, camera.streaming_interface, 48, agreed);
    return class_request(c, GET_CUR, 2, camera.streaming_interface, 48);
}

void set_interface(Connection& c, std::uint8_t interface, std::uint8_t alternate_setting) {
    const auto reply = c.control({0x01, 11, alternate_setting, interface, 0});
    if (reply.status != 0)
        throw std::runtime_error("SET_INTERFACE stalled");
}

Submit video_urb(const CameraInfo& camera, std::size_t packets) {
    Submit urb;
    urb.in = true;
    // The direction bit is removed because urb.in carries it.
    urb.ep = camera.video_endpoint & 0x7F;
    urb.number_of_packets = static_cast<std::uint32_t>(packets);
    urb.transfer_buffer_length = static_cast<std::uint32_t>(packets * camera.video_packet_bytes);
    // With 3072-byte packets and 8 of them, the buffer is 24576 bytes and the last offset 21504.
    for (std::size_t i = 0; i < packets; ++i)
        urb.iso.push_back(
            {static_cast<std::uint32_t>(i * camera.video_packet_bytes), camera.video_packet_bytes, 0, 0});
    return urb;
}

// Replies are taken in submission order, because the bytes of a frame run on from one URB to the
// next. depth must be at least 1 unless frames is 0, since the loop waits on the front of the
// queue.
StreamResult stream_frames(Connection& c, const CameraInfo& camera, std::size_t frames, std::size_t packets,
                           std::size_t depth, bool bus_paced) {
    const Submit urb = video_urb(camera, packets);

    StreamResult result;
    std::deque<std::uint32_t> in_flight;
    // 8 packets take 8 * 125 = 1000 us.
    const auto bus_time = std::chrono::microseconds(125) * static_cast<int>(packets);
    auto next_slot = std::chrono::steady_clock::now();
    result.started = next_slot;
    for (std::size_t i = 0; i < depth; ++i)
        in_flight.push_back(c.submit(urb));
    StreamedFrame current;
    bool in_frame = false;
    bool previous_fid = false;
    while (result.frames.size() < frames) {
        const auto reply = c.wait_submit(in_flight.front());
        in_flight.pop_front();
        const auto arrived = std::chrono::steady_clock::now();
        ++result.urbs;
        if (reply.status != 0)
            ++result.stalled_urbs;
        else if (reply.actual_length == 0)
            ++result.empty_urbs;
        for (std::size_t i = 0; i < reply.iso.size() && reply.status == 0; ++i) {
            const auto packet = reply.packet_bytes(i);
            // Too short for the two header bytes, so it cannot carry picture data.
            if (packet.size() < 2)
                continue;
            const bool fid = (packet[1] & 0x01) != 0;
            const bool eof = (packet[1] & 0x02) != 0;
            if (!in_frame) {
                current = StreamedFrame{};
                current.fid = fid;
                current.first_packet = arrived;
                in_frame = true;
                // The first frame has no predecessor to compare with.
                if (!result.frames.empty() && fid == previous_fid)
                    current.header_ok = false; // a new frame must toggle the frame id
            }
            // The second byte must have bit 7 set and bits 2 to 6 clear, which leaves 0x80 to
            // 0x83.
            if (packet[0] != 0x02 || (packet[1] & 0x80) == 0 || fid != current.fid || (packet[1] & 0x7C) != 0)
                current.header_ok = false;
            current.bytes.insert(current.bytes.end(), packet.begin() + 2, packet.end());
            ++current.packets;
            if (eof) {
                current.last_packet = arrived;
                previous_fid = current.fid;
                result.frames.push_back(std::move(current));
                // Makes the next packet start a fresh frame, as current has been moved from.
                in_frame = false;
                if (result.frames.size() == frames)
                    break;
            }
        }
        if (bus_paced) {
            // Counts from the previous slot rather than from now, so a late wake-up does not add
            // up; a slot already past does not sleep.
            next_slot += bus_time;
            std::this_thread::sleep_until(next_slot);
        }
        in_flight.push_back(c.submit(urb));
    }
    // Collects the URBs still in flight, so that none of their replies is left for later requests
    // on this connection. They count in neither urbs nor frames.
    while (!in_flight.empty()) {
        (void)c.wait_submit(in_flight.front());
        in_flight.pop_front();
    }
    return result;
}

} // namespace usbip_test
