/*
 * Plays the USB host for a camera exported over USB/IP on the local machine. The constructor
 * imports the device and derives the id that later requests carry; startStreaming must then run
 * before nextFrame, because it selects the setting that carries video. Requests are submitted and
 * awaited one at a time. Bytes of an unfinished frame wait in m_partial from one URB to the next.
 */
#include "uvc_stream_client.h"

#include <stdexcept>

namespace zolte::testing {
namespace {

constexpr std::uint8_t kStreamingInterface = 1;
constexpr std::uint8_t kStreamingEndpoint = 1;
constexpr std::uint32_t kPacketsPerUrb = 32;
constexpr std::uint32_t kPacketLength = 3072;

// The 48-byte UVC 1.5 probe/commit block: format 1, frame 1, 30 frames a second.
std::vector<std::uint8_t> probeControl(std::uint32_t frameSize) {
    std::vector<std::uint8_t> probe(48, 0);
    // Fields are little-endian and may sit at unaligned offsets, so they are written byte by byte:
    // 333'333 is 0x51615 and lands as 15 16 05 00.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            probe[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    probe[0] = 1; // bmHint: frame interval fixed
    probe[2] = 1; // bFormatIndex
    probe[3] = 1; // bFrameIndex
    put32(4, 333'333);
    put32(18, frameSize);
    put32(22, kPacketLength);
    return probe;
}

} // namespace

UvcStreamClient::UvcStreamClient(std::uint16_t port, std::uint32_t frameSize)
    : m_connection("127.0.0.1", port)
    , m_frameSize(frameSize) {
    m_import = m_connection.import_device("1-1");
    if (m_import.status != 0 || !m_import.device)
        throw std::runtime_error("import refused");
    // Bus number in the high half, device number in the low: bus 1, device 2 gives 0x10002.
    m_devid = (m_import.device->busnum << 16) | m_import.device->devnum;
}

usbip_test::SubmitReply UvcStreamClient::controlOut(std::uint8_t requestType, std::uint8_t request,
                                                    std::uint16_t value, std::uint16_t index,
                                                    const std::vector<std::uint8_t>& data) {
    usbip_test::Submit submit;
    submit.devid = m_devid;
    submit.in = false;
    submit.ep = 0;
    submit.transfer_buffer_length = static_cast<std::uint32_t>(data.size());
    submit.setup = {requestType, request, value, index, static_cast<std::uint16_t>(data.size())};
    submit.out_data = data;
    return m_connection.wait_submit(m_connection.submit(submit));
}

void UvcStreamClient::startStreaming() {
    // One block serves both probe and commit. The alternate setting comes last because it opens
    // the isochronous bandwidth for the committed format; a refusal throws and leaves the later
    // steps unsent.
    const auto probe = probeControl(m_frameSize);
    if (controlOut(0x00, 0x09, 1, 0).status != 0) // SET_CONFIGURATION 1
        throw std::runtime_error("SET_CONFIGURATION refused");
    if (controlOut(0x21, 0x01, 0x0100, kStreamingInterface, probe).status != 0) // PROBE SET_CUR
        throw std::runtime_error("PROBE refused");
    if (controlOut(0x21, 0x01, 0x0200, kStreamingInterface, probe).status != 0) // COMMIT SET_CUR
        throw std::runtime_error("COMMIT refused");
    if (controlOut(0x01, 0x0B, 1, kStreamingInterface).status != 0) // SET_INTERFACE 1
        throw std::runtime_error("SET_INTERFACE refused");
}

std::optional<std::vector<std::uint8_t>> UvcStreamClient::nextFrame() {
    // Enough URBs for a frame and the empty completions of the pacing gap between frames.
    for (int urb = 0; urb < 2000; ++urb) {
        usbip_test::Submit submit;
        submit.devid = m_devid;
        submit.in = true;
        submit.ep = kStreamingEndpoint;
        submit.transfer_flags = 0x0002; // URB_ISO_ASAP
        submit.transfer_buffer_length = kPacketsPerUrb * kPacketLength;
        submit.number_of_packets = kPacketsPerUrb;
        // Each packet gets its own 3072-byte slot: the last of 32 starts at 95232 and ends at the
        // buffer length, 98304.
        for (std::uint32_t i = 0; i < kPacketsPerUrb; ++i)
            submit.iso.push_back({i * kPacketLength, kPacketLength, 0, 0});
        const auto reply = m_connection.wait_submit(m_connection.submit(submit));
        if (reply.status != 0)
            return std::nullopt;
        for (std::size_t i = 0; i < reply.iso.size(); ++i) {
            const auto packet = reply.packet_bytes(i);
            // A payload header has at least a length byte and a flag byte, so a shorter packet
            // carries no picture data.
            if (packet.size() < 2)
                continue;
            const std::uint8_t info = packet[1];
            m_partial.insert(m_partial.end(), packet.begin() + packet[0], packet.end());
            if (info & 0x02) { // end of frame
                std::vector<std::uint8_t> frame = std::move(m_partial);
                // A moved-from vector has no guaranteed content, hence the explicit clear. It
                // precedes the size check, so a frame of the wrong size leaves no bytes behind for
                // the next call.
                m_partial.clear();
                if (frame.size() != m_frameSize)
                    return std::nullopt;
                return frame;
            }
        }
    }
    return std::nullopt;
}

} // namespace zolte::testing
